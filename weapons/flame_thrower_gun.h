// FlameThrowerGun: a firearm that shoots flames instead of bullets. Fire toggles the flames and their
// looped sound; CustomFire keeps them on for 0.2 s more; StopThrowFire only ends the firing state and a
// running stop timer (flames and sound go on until a stop timer or a toggle ends them).
#pragma once
#include "platform/core/routine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite.h"
#include "platform/render/particle_system.h"
#include "weapons/gunshot_weapon.h"

namespace game {

class FlameThrowerGun : public GunshotWeapon {
 public:
  Ref<ParticleSystem> flameParticles;
  bool isFiring = false;
  // Seconds left before the stop timer ends the flames.
  float timer = 0.1f;
  // The running stop timer.
  RoutineHandle c;

  // Toggles the flames: on plays flameParticles and the looped shot clip, off stops both.
  void Fire() override;
  // Plays the flames until 0.2 s after the last call; the interval is not used.
  void CustomFire(float fireRate) override;
  // Clears isFiring and stops a running stop timer; flames and sound go on.
  void StopThrowFire();

  template <class V> void Visit(V& v) {
    GunshotWeapon::Visit(v);
    v("flameParticles", flameParticles);
  }

 private:
  Routine StopTimer();
  void FlamesOff();
};

}  // namespace game
