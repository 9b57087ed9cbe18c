// Headless rendering for tests: a software renderer on a small surface, cleaned up after each test.
#pragma once
#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/internal/draw_command.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

class RenderTest : public EngineTest {
 protected:
  static constexpr int kWidth = 64, kHeight = 48;
  void SetUp() override {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    ASSERT_TRUE(engine::RenderDevice::Init(nullptr, kWidth, kHeight));
    engine::RenderSystem::Start();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::RenderDevice::Shutdown();
  }

  static engine::Camera* MakeCamera(float size, engine::Color background = engine::Color::black()) {
    auto* g = new engine::GameObject("Main Camera");
    g->tag = "MainCamera";
    g->transform()->SetPosition({0, 0, -10});
    auto* cam = g->AddComponent<engine::Camera>();
    cam->orthographicSize = size;
    cam->backgroundColor = background;
    return cam;
  }
  // A sprite of size × size world units in one colour.
  static engine::SpriteRenderer* MakeSprite(engine::Vec2 at, float size, engine::Color32 color, int order = 0) {
    auto* g = new engine::GameObject("sprite");
    g->transform()->SetPosition(at);
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    int px = static_cast<int>(size * 100);
    r->sprite = engine::Sprite::Create(engine::Texture2D::Solid(px, px, color), {0, 0, float(px), float(px)});
    r->sortingOrder = order;
    return r;
  }
  // The output pixels after a clear to dark grey and the draw.
  static std::vector<engine::Color32> Drawn(const std::function<void()>& draw) {
    SDL_Renderer* r = engine::RenderDevice::Sdl();
    SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
    SDL_RenderClear(r);
    draw();
    return engine::RenderDevice::ReadPixels(kWidth, kHeight);
  }
  // SDL's own triangles for the command, clipped as it asks: what a kept copy must reproduce.
  static void Triangles(const engine::internal::DrawCommand& cmd) {
    SDL_Renderer* r = engine::RenderDevice::Sdl();
    SDL_Texture* tex = cmd.texture->Handle();
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderSetClipRect(r, cmd.clip ? &*cmd.clip : nullptr);
    SDL_RenderGeometry(r, tex, cmd.vertices.data(), int(cmd.vertices.size()), cmd.indices.data(),
                       int(cmd.indices.size()));
    SDL_RenderSetClipRect(r, nullptr);
  }
  // The output pixels (bottom row first) after one rendered frame.
  static std::vector<engine::Color32> Frame() {
    Frames(1);
    return engine::RenderDevice::ReadPixels(kWidth, kHeight);
  }
  // The pixel under a world point.
  static engine::Color32 PixelAt(const std::vector<engine::Color32>& pixels, engine::Camera* cam, engine::Vec2 world) {
    engine::Vec3 s = cam->WorldToScreenPoint(world);
    int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return {};
    return pixels[static_cast<size_t>(y) * kWidth + x];
  }
};
