/*
 * Emits a ParticleSystem's live particles as a single batch. RenderSystem first culls with
 * bounds(), then Draw() adds one quad per particle between one Begin and End, so they share
 * texture, material look and mask setting. Both methods place particles through
 * ParticleSystem::WorldPosition, so culling and drawing agree on positions.
 */
#include "platform/render/particle_system_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/render/world_batch.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystemRenderer);

namespace {
// A soft round dot, white with alpha falling towards the rim.
const Texture2D* DefaultDot() {
  static std::shared_ptr<Texture2D> dot = [] {
    constexpr int n = 32;
    auto t = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Distance from the centre in units of the radius: 0 in the middle, 1 on the rim, above 1
        // in the corners.
        float d = Vec2::Distance({x + 0.5f, y + 0.5f}, {n / 2.f, n / 2.f}) / (n / 2.f);
        // Solid up to d = 0.6, then fading: d = 0.8 gives 0.5, and the corners clamp to 0.
        float a = Mathf::Clamp01((1 - d) * 2.5f);
        t->SetPixel(x, y, {1, 1, 1, a});
      }
    t->Apply();
    return t;
  }();
  return dot.get();
}
}  // namespace

Bounds ParticleSystemRenderer::bounds() const {
  auto* ps = GetComponent<ParticleSystem>();
  Bounds b{transform()->position(), {}};
  if (!ps || ps->particles().empty()) return b;
  // Starts at a particle, not at the object, so the box does not stretch back to an emitter the
  // particles have left.
  b = {ps->WorldPosition(ps->particles()[0]), {}};
  float size = 0;
  for (const Particle& p : ps->particles()) {
    b.Encapsulate(ps->WorldPosition(p));
    size = std::max(size, p.startSize);
  }
  b.extents += Vec2{size, size};
  return b;
}

void ParticleSystemRenderer::Draw(WorldBatch& batch) {
  auto* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->particles().empty()) return;
  const Texture2D* tex = sprite && sprite->texture ? sprite->texture.get() : DefaultDot();
  Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
  // The particle size sets the quad's height; a 64 × 32 sprite gives 2, so its quad is twice as
  // wide.
  float aspect = sprite && sprite->rect.height > 0 ? sprite->rect.width / sprite->rect.height : 1.f;
  const bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
  // The absolute value keeps a vertically mirrored object's particles from getting a negative size
  // and being skipped below.
  const float worldScale = local ? std::abs(transform()->lossyScale().y) : 1.f;
  batch.Begin(tex, MaterialLook::Of(activeMaterial(), Time::time, uint32_t(GetInstanceID())), maskInteraction);
  for (const Particle& p : ps->particles()) {
    // Runs from 0 at birth to 1 at death: 1 second left of 4 gives 0.75.
    float age = 1 - p.remainingLifetime / p.startLifetime;
    Color c = p.startColor;
    if (ps->colorOverLifetime.enabled) c = c * Color::Lerp(ps->colorOverLifetime.start, ps->colorOverLifetime.end, age);
    float size = p.startSize * worldScale;
    if (ps->sizeOverLifetime.enabled) size *= Mathf::Lerp(ps->sizeOverLifetime.start, ps->sizeOverLifetime.end, age);
    if (size <= 0 || c.a <= 0) continue;
    Vec2 center = ps->WorldPosition(p);
    // Half-axes of the quad: size 2 with aspect 1.5 and no rotation gives hx = (1.5, 0) and hy =
    // (0, 1).
    Vec2 hx = engine::Rotate({size * aspect / 2, 0}, p.rotation), hy = engine::Rotate({0, size / 2}, p.rotation);
    int a = batch.AddVertex(center - hx - hy, c, {uv.xMin(), uv.yMin()});
    int b = batch.AddVertex(center + hx - hy, c, {uv.xMax(), uv.yMin()});
    int d = batch.AddVertex(center + hx + hy, c, {uv.xMax(), uv.yMax()});
    int e = batch.AddVertex(center - hx + hy, c, {uv.xMin(), uv.yMax()});
    batch.AddQuad(a, b, d, e);
  }
  batch.End();
}

}  // namespace engine
