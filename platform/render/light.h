// Light: a point light drawn as an additive glow around its object, brightest at the centre and fading
// to nothing at range. It lights what is drawn before it (sort it above the layers it shines on).
#pragma once
#include "platform/render/renderer.h"

namespace engine {

class Light : public Renderer {
 public:
  // Strength of the glow at the centre per unit of intensity (the share of color added there).
  static constexpr float kGlowPerIntensity = 0.25f;

  Color color = Color::white();
  // Radius of the glow in world units (scaled by the object's largest scale).
  float range = 10;
  // 0 draws nothing; the centre saturates at 1 / kGlowPerIntensity.
  float intensity = 1;

  // The share of color the glow adds at a distance from the centre, in world units: 0 at range and
  // beyond, falling off smoothly (quadratically) from the centre.
  float GlowAt(float distance) const;
  // The range as drawn, in world units.
  float worldRange() const;

  Bounds bounds() const override;
  void Draw(WorldBatch& batch) override;

  template <class V> void Visit(V& v) {
    Renderer::Visit(v);
    v("color", color);
    v("range", range);
    v("intensity", intensity);
  }
};

}  // namespace engine
