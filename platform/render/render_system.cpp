/*
 * Runs the render phase: particles are simulated at order -100, then RenderFrame runs at 0. It
 * goes through DrawToOutput, which renders each camera and flushes the screen list, then saves a
 * requested screenshot and presents. SaveScreenshotNow uses the same DrawToOutput path but does
 * not present. The pending screenshot and the screenshots-only switch live in the State behind
 * S().
 */
#include "platform/render/render_system.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/internal/draw_command.h"
#include "platform/render/internal/polygon_clip.h"
#include "platform/render/internal/ready_copies.h"
#include "platform/render/internal/still_draws.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_device.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_draw_list.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/world_batch.h"

namespace engine {
namespace {
struct State {
  bool started = false;
  bool onlyForScreenshots = false;
  // Empty means that no screenshot is pending.
  std::string screenshot;
  std::function<void(bool)> screenshotDone;
};
State& S() {
  static State s;
  return s;
}

// Sort values copied once per camera, so the comparisons do not look up the layer name again and
// again.
struct SortKey {
  int layer, order;
  float z;
  int64_t id;
  Renderer* renderer;
};

}  // namespace

void RenderSystem::DrawToOutput() {
  SDL_Renderer* r = RenderDevice::Sdl();
  SDL_SetRenderTarget(r, nullptr);
  // Black where no camera draws; a camera that clears the output (or its sky) covers it.
  internal::ClearBeforeNextDraw({0, 0, 0, 255});
  // Reset once before all cameras; RenderCamera only ever sets the flag, so being drawn by one
  // camera is enough.
  for (Renderer* rend : Renderer::All()) rend->visible_ = false;
  for (Camera* cam : Camera::allCameras()) RenderCamera(*cam);
  SDL_SetRenderTarget(r, nullptr);
  ScreenDrawList::Flush();
  internal::FinishPendingClear();
  internal::AgeReadyCopies();
}

void RenderSystem::Start() {
  // A second registration would simulate the particles and draw the frame twice.
  if (S().started) return;
  S().started = true;
  RegisterRenderResourceLoaders();
  Engine::AddSystem(
      EnginePhase::Render, [] { ParticleSystem::SimulateAll(); }, -100);
  Engine::AddSystem(
      EnginePhase::Render, [] { RenderFrame(); }, 0);
  // Queued screen draws point to textures they do not own, so they are dropped rather than carried
  // over a reset.
  Engine::OnReset().Add([] {
    ScreenDrawList::Clear();
    internal::ResetStillDraws();
    S().onlyForScreenshots = false;
  });
}

void RenderSystem::RenderCamera(Camera& cam) {
  SDL_Renderer* r = RenderDevice::Sdl();
  if (!r) return;
  // Restored at the end, so the caller's render target survives this call.
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (cam.targetTexture) {
    SDL_Texture* t = cam.targetTexture->Handle();
    // Leaves before the target is touched, so there is nothing to restore.
    if (!t) return;
    internal::FinishPendingClear();  // the output's clear, before the target changes
    SDL_SetRenderTarget(r, t);
  }
  const float w = float(cam.pixelWidth()), h = float(cam.pixelHeight());
  SDL_Color clear{0, 0, 0, 0};
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    Color32 bg = Color32::FromColor(cam.backgroundColor);
    clear = {bg.r, bg.g, bg.b, bg.a};
    internal::ClearBeforeNextDraw(clear);
  }
  internal::BeginStillDraws(cam.GetInstanceID(), clear);

  WorldBatch batch;
  Transform* ct = cam.transform();
  // Built with scale 1, so scaling the camera's object does not zoom the picture.
  Affine2D view = Affine2D::TRS(Vec2(ct->position()), ct->rotation(), {1, 1}).Inverse();
  // Pixels per world unit: an 800 × 600 view with orthographicSize 5 and aspect 4/3 gives 60 on
  // both axes.
  float ky = h / (2 * cam.orthographicSize), kx = w / (2 * cam.orthographicSize * cam.aspect());
  // Negates y because pixels count downwards. In that view the camera's centre lands on (400,
  // 300), and a point 5 units above it on y = 0.
  Affine2D proj{kx, 0, 0, -ky, w / 2, h / 2};
  batch.worldToPixels = proj * view;

  std::vector<MaskShape> masks;
  for (SpriteMask* m : SpriteMask::All())
    if (cam.cullingMask & (1u << m->gameObject()->layer))
      for (MaskShape& s : m->WorldShapes()) masks.push_back(std::move(s));
  // The batch keeps a pointer to this local vector, so the list has to outlive every Draw below.
  batch.masks = &masks;

  Bounds viewBounds = cam.ViewBounds();
  batch.SetViewClip(viewBounds);
  std::vector<SortKey> keys;
  keys.reserve(Renderer::All().size());
  for (Renderer* rend : Renderer::All()) {
    GameObject* g = rend->gameObject();
    // An object waiting to be destroyed can still be registered, so it is filtered out here. The
    // mask holds one bit per layer: layer 3 tests bit value 8.
    if (rend->IsDestroyRequested() || !(cam.cullingMask & (1u << g->layer))) continue;
    if (!viewBounds.Intersects(rend->bounds())) continue;
    keys.push_back(
        {rend->sortingLayerValue(), rend->sortingOrder, rend->transform()->position().z, rend->GetInstanceID(), rend});
  }
  // std::sort is not stable, so the id settles ties and keeps equal renderers from swapping
  // between frames. Within one layer and order, z = 5 is drawn before z = 2.
  std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.id < b.id;
  });
  for (SortKey& k : keys) {
    k.renderer->visible_ = true;
    k.renderer->Draw(batch);
  }
  internal::EndStillDraws();
  // Has to come before the target switch, or a clear still pending for this camera would miss its
  // target.
  internal::FinishPendingClear();
  SDL_SetRenderTarget(r, previous);
}

void RenderSystem::RenderFrame() {
  // A skipped frame still empties the queue; otherwise submitted draws would pile up until the
  // next drawn frame.
  if (!RenderDevice::IsReady() || (S().onlyForScreenshots && S().screenshot.empty())) {
    ScreenDrawList::Clear();
    return;
  }
  DrawToOutput();
  if (!S().screenshot.empty()) {
    // Must be read before Present, after which SDL no longer guarantees the back buffer's
    // contents.
    const bool written = RenderDevice::SavePNG(S().screenshot);
    if (written) Log::Info("screenshot written to ", S().screenshot);
    S().screenshot.clear();
    if (auto done = std::move(S().screenshotDone)) done(written);
    S().screenshotDone = nullptr;
  }
  RenderDevice::Present();
}

// Holds one request: another call before the next drawn frame replaces both the file and the
// callback.
void RenderSystem::RequestScreenshot(std::string file, std::function<void(bool)> done) {
  S().screenshot = std::move(file);
  S().screenshotDone = std::move(done);
}

// While on, RenderFrame draws only when a screenshot is pending; SaveScreenshotNow ignores the
// switch.
void RenderSystem::DrawOnlyForScreenshots(bool on) { S().onlyForScreenshots = on; }

bool RenderSystem::SaveScreenshotNow(const std::string& file) {
  if (!RenderDevice::IsReady()) {
    Log::Error("screenshot: no renderer");
    return false;
  }
  DrawToOutput();
  return RenderDevice::SavePNG(file);
}

}  // namespace engine
