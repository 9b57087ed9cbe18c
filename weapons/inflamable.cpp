/*
 * Plays an object's fire particles; OnFire makes later calls return before they could restart
 * them.
 */
#include "weapons/inflamable.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Inflamable);

void Inflamable::SetOnfire() {
  if (OnFire) return;
  OnFire = true;
  for (const Ref<ParticleSystem>& p : fireParticles)
    if (ParticleSystem* fire = p.Get()) fire->Play();
}

}  // namespace game
