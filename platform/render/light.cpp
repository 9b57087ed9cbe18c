/*
 * Draws a light as a disc of untextured, additively blended triangles whose vertex alpha carries
 * the falloff. worldRange gives the radius that the bounds, the falloff and the mesh all share,
 * and Draw takes each ring's alpha from GlowAt.
 */
#include "platform/render/light.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/world_batch.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light);

namespace {
// Rings between the centre and the edge, and points around each: enough for a smooth falloff without
// visible steps at phone size.
constexpr int kRings = 8;
constexpr int kSegments = 40;
}  // namespace

float Light::worldRange() const {
  Vec3 s = transform()->lossyScale();
  return range * std::max(std::abs(s.x), std::abs(s.y));
}

// With intensity 1 and a world range of 10, a distance of 5 gives 0.25 * 0.5 * 0.5 = 0.0625.
float Light::GlowAt(float distance) const {
  const float r = worldRange();
  if (r <= 0 || distance >= r) return 0;
  const float falloff = 1 - distance / r;
  return Mathf::Clamp01(intensity * kGlowPerIntensity) * falloff * falloff;
}

Bounds Light::bounds() const {
  const float r = std::max(0.f, worldRange());
  return {Vec2(transform()->position()), {r, r}};
}

void Light::Draw(WorldBatch& batch) {
  const float r = worldRange();
  if (r <= 0 || intensity <= 0) return;
  MaterialLook look = MaterialLook::Of(activeMaterial(), Time::time, uint32_t(GetInstanceID()));
  // Set after the look is taken from the material, so it overrides the material's own blend mode.
  look.blend = BlendMode::Additive;
  batch.Begin(nullptr, look, maskInteraction);
  const Vec2 centre(transform()->position());
  auto shade = [&](float distance) { return Color{color.r, color.g, color.b, color.a * GlowAt(distance)}; };
  const int first = batch.AddVertex(centre, shade(0));
  for (int ring = 1; ring <= kRings; ++ring) {
    const float d = r * float(ring) / kRings;
    for (int k = 0; k < kSegments; ++k) {
      const float a = 2 * Mathf::PI * float(k) / kSegments;
      batch.AddVertex(centre + Vec2{std::cos(a), std::sin(a)} * d, shade(d));
    }
  }
  // Relies on vertices being numbered in the order they were added: the centre, then ring by ring.
  // The modulo joins the last segment to the first, so at(2, 40) is first + 41, the same as at(2,
  // 0).
  auto at = [&](int ring, int k) { return ring == 0 ? first : first + 1 + (ring - 1) * kSegments + k % kSegments; };
  for (int k = 0; k < kSegments; ++k) batch.AddTriangle(first, at(1, k), at(1, k + 1));
  for (int ring = 1; ring < kRings; ++ring)
    for (int k = 0; k < kSegments; ++k)
      batch.AddQuad(at(ring, k), at(ring + 1, k), at(ring + 1, k + 1), at(ring, k + 1));
  batch.End();
}

}  // namespace engine
