/*
 * Dims a light at random below the intensity it had at Awake.
 */
#include "weapons/light_flicker.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/perlin_noise.h"

namespace game {

void LightFlicker::Awake() {
  lightComp = GetComponent<Light>();
  if (Light* light = lightComp.Get()) baseIntensity = light->intensity;
}

void LightFlicker::Update() {
  Light* light = lightComp.Get();
  if (!flicker || !light) return;
  // The random first coordinate makes successive frames unrelated, so the light jumps instead of
  // fading. With base 2, range 0.5 and noise 0.5 the result is 1.75.
  const float noise = Mathf::PerlinNoise(Random::Range(0.f, 1000.f), Time::time);
  light->intensity = Mathf::Lerp(baseIntensity - flickerIntensity, baseIntensity, Mathf::Clamp01(noise));
}

ENGINE_REGISTER_COMPONENT(LightFlicker);

}  // namespace game
