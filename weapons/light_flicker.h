// LightFlicker: makes the light of its object flicker. Every frame while flicker is set, the intensity
// moves between baseIntensity - flickerIntensity and baseIntensity by a noise value.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/light.h"

namespace game {

class LightFlicker : public Behaviour {
 public:
  bool flicker = true;
  float flickerIntensity = 0.5f;
  // The light's intensity when the flicker was created.
  float baseIntensity = 0;
  Ref<Light> lightComp;

  // Takes the object's light and its intensity as the base.
  void Awake() override;
  void Update() override;

  template <class V> void Visit(V& v) {
    v("flicker", flicker);
    v("flickerIntensity", flickerIntensity);
  }
};

}  // namespace game
