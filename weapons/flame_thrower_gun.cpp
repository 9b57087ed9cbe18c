#include "weapons/flame_thrower_gun.h"

#include "platform/render/particle_system.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FlameThrowerGun);

void FlameThrowerGun::Fire() {
  isFiring = !isFiring;
  ParticleSystem* flames = flameParticles.Get();
  if (!flames) return;
  if (isFiring)
    flames->Play();
  else
    flames->Stop();
}

void FlameThrowerGun::StopThrowFire() {
  isFiring = false;
  if (c) {
    StopRoutine(c);
    c = {};
  }
}

}  // namespace game
