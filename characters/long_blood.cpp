/*
 * Plays a particle system while a per-frame routine shortens the lifetime of new particles; the
 * started flag blocks overlapping runs.
 */
#include "characters/long_blood.h"

#include "platform/core/time.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LongBlood);

void LongBlood::PlayAnim() {
  if (started || !particleSystem) return;
  StartRoutine(Emit());
}

Routine LongBlood::Emit() {
  started = true;
  float total = particleSystem->main.duration;
  float remaining = total;
  particleSystem->Play();
  while (remaining > 0 && particleSystem) {
    // With duration 4 and 1 s remaining, new particles live 1 s.
    particleSystem->main.startLifetime = MinMaxFloat(total > 0 ? total * (remaining / total) : 0);
    remaining -= Time::deltaTime;
    co_await NextFrame();
  }
  started = false;
}

}  // namespace game
