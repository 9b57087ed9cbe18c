// FlameThrowerGun: a firearm that shoots flames instead of bullets. Fire toggles the flame particles;
// StopThrowFire only ends the firing state (the flames and their stop timer belong to the weapon's
// fuller version).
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

  // Toggles the flames: on plays flameParticles, off stops them.
  void Fire() override;
  // Clears isFiring and stops a running stop timer; flames and sound go on.
  void StopThrowFire();

  template <class V>
  void Visit(V& v) {
    GunshotWeapon::Visit(v);
    v("flameParticles", flameParticles);
  }
};

}  // namespace game
