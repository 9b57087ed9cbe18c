// Upright sprites reach SDL as rectangle copies: mirrored, clipped at the target's edge, scaled through
// kept copies that follow every change of the texture, the tint and the size.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/render/internal/ready_copies.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// A 100 × 100 texture in quarters: red bottom-left, green bottom-right, blue top-left, white top-right.
std::shared_ptr<Texture2D> Quarters() {
  auto t = std::make_shared<Texture2D>(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) t->SetPixel32(x, y, y < 50 ? (x < 50 ? kRed : kGreen) : (x < 50 ? kBlue : kWhite));
  t->Apply();
  return t;
}

SpriteRenderer* QuarterSprite(Vec2 at) {
  auto* g = new GameObject("quarters");
  g->transform()->SetPosition(at);
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::Create(Quarters(), {0, 0, 100, 100});
  return r;
}

bool Near(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
}

TEST_F(RenderTest, UprightSpritesKeepTheirQuartersWhereverTheyAreMirroredOrCut) {
  struct Probe {
    Vec2 offset;  // from the sprite's centre
    Color32 expected;
  };
  struct Case {
    const char* name;
    Vec2 at;
    bool flipX, flipY;
    std::vector<Probe> probes;
  };
  const Vec2 bl{-0.3f, -0.3f}, br{0.3f, -0.3f}, tl{-0.3f, 0.3f}, tr{0.3f, 0.3f};
  const Case cases[] = {
      {"as drawn", {0, 0}, false, false, {{bl, kRed}, {br, kGreen}, {tl, kBlue}, {tr, kWhite}}},
      {"mirrored left to right", {0, 0}, true, false, {{bl, kGreen}, {br, kRed}, {tl, kWhite}, {tr, kBlue}}},
      {"mirrored upside down", {0, 0}, false, true, {{bl, kBlue}, {br, kWhite}, {tl, kRed}, {tr, kGreen}}},
      {"mirrored both ways", {0, 0}, true, true, {{bl, kWhite}, {br, kBlue}, {tl, kGreen}, {tr, kRed}}},
      // The view ends at x = -1.33 and y = 1: only part of the sprite is on the target.
      {"cut by the left edge", {-1.2f, 0}, false, false, {{br, kGreen}, {tr, kWhite}, {{-0.1f, 0.3f}, kBlue}}},
      {"cut by the top edge and mirrored",
       {0, 0.8f},
       true,
       false,
       {{bl, kGreen}, {br, kRed}, {{-0.3f, 0.15f}, kWhite}, {{0.3f, 0.15f}, kBlue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(1);
    SpriteRenderer* s = QuarterSprite(c.at);
    s->flipX = c.flipX;
    s->flipY = c.flipY;
    auto pixels = Frame();
    for (const Probe& p : c.probes) EXPECT_PRED2(Near, PixelAt(pixels, cam, c.at + p.offset), p.expected);
    EXPECT_EQ(PixelAt(pixels, cam, {1.3f, -0.95f}), kBlack);
    Engine::Reset();
  }
}

// The kept copy of a scaled sprite is remade whenever what it shows changes.
TEST_F(RenderTest, ScaledSpritesFollowEveryChange) {
  Camera* cam = MakeCamera(1);
  SpriteRenderer* s = QuarterSprite({0, 0});
  Frame();
  struct Change {
    const char* name;
    void (*apply)(SpriteRenderer*);
    Vec2 probe;
    Color32 expected;
  };
  const Change changes[] = {
      {"new pixels",
       [](SpriteRenderer* r) {
         r->sprite->texture->SetPixel32(99, 99, kBlack);
         for (int y = 50; y < 100; ++y)
           for (int x = 50; x < 100; ++x) r->sprite->texture->SetPixel32(x, y, kBlue);
         r->sprite->texture->Apply();
       },
       {0.3f, 0.3f},
       kBlue},
      {"grown",
       [](SpriteRenderer* r) {
         r->transform()->SetLocalScale({2, 2, 1});
       },
       {0.8f, -0.8f},
       kGreen},
      {"tinted red: green turns black", [](SpriteRenderer* r) { r->color = Color::red(); }, {0.8f, -0.8f}, kBlack},
      {"another sprite",
       [](SpriteRenderer* r) {
         r->sprite = Sprite::Create(Texture2D::Solid(10, 10, kRed), {0, 0, 10, 10}, {0.5f, 0.5f}, 10);
       },
       {0.4f, 0.4f},
       kRed},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply(s);
    EXPECT_PRED2(Near, PixelAt(Frame(), cam, c.probe), c.expected);
  }
}

TEST_F(RenderTest, ReadyCopiesAreFreedOnceNotDrawn) {
  MakeCamera(1);
  SpriteRenderer* s = QuarterSprite({0, 0});
  Frames(3);
  EXPECT_EQ(internal::ReadyCopyCount(), 1);  // one copy, however many frames draw it
  s->gameObject()->SetActive(false);
  Frames(200);
  EXPECT_EQ(internal::ReadyCopyCount(), 0);
}

// Headless runs draw only the frames a screenshot waits for.
TEST_F(RenderTest, FramesNobodySeesAreNotDrawn) {
  RenderSystem::DrawOnlyForScreenshots(true);
  Camera* cam = MakeCamera(1, Color{0, 0, 1, 1});
  MakeSprite({0, 0}, 1, kRed);
  EXPECT_NE(PixelAt(Frame(), cam, {0, 0}), kRed);
  std::string file = (std::filesystem::temp_directory_path() / "unseen_frames_test.png").string();
  RenderSystem::RequestScreenshot(file);
  EXPECT_EQ(PixelAt(Frame(), cam, {0, 0}), kRed);
  EXPECT_TRUE(std::filesystem::exists(file));
  std::remove(file.c_str());
}

}  // namespace

namespace {

// A camera's clear is left out only under a sprite that hides the whole target; elsewhere it shows.
TEST_F(RenderTest, TheBackgroundShowsWhereverTheSkyDoesNotHideIt) {
  struct Case {
    const char* name;
    Color32 sky;       // a sprite larger than the view
    bool hole;         // with a transparent square in its middle
    Color32 expected;  // at the centre
  };
  const Case cases[] = {
      {"opaque sky", {200, 100, 0, 255}, false, {200, 100, 0, 255}},
      {"translucent sky", {255, 0, 0, 128}, false, {128, 0, 127, 255}},
      {"opaque sky with a hole", {200, 100, 0, 255}, true, {0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(1, Color{0, 0, 1, 1});
    SpriteRenderer* sky = MakeSprite({0, 0}, 4, c.sky);
    if (c.hole) {
      for (int y = 170; y < 230; ++y)
        for (int x = 170; x < 230; ++x) sky->sprite->texture->SetPixel32(x, y, {0, 0, 0, 0});
      sky->sprite->texture->Apply();
    }
    Color32 centre = PixelAt(Frame(), cam, {0.001f, 0.001f});
    EXPECT_NEAR(centre.r, c.expected.r, 3);
    EXPECT_NEAR(centre.g, c.expected.g, 3);
    EXPECT_NEAR(centre.b, c.expected.b, 3);
    Engine::Reset();
  }
}

}  // namespace
