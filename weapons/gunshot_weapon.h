// GunshotWeapon: a firearm. This first version carries the fields other subsystems read; the shot
// itself is built with the firearms.
#pragma once
#include <memory>

#include "weapons/weapon.h"

namespace engine {
class Sprite;
}

namespace game {

class GunshotWeapon : public Weapon {
 public:
  // Seconds between shots that auto-attack passes to CustomFire.
  float AutoAttackFireRate = 1;
  bool isAutoAiming = false;
  // The body mass the gun started with.
  float startMass = 0;
  int Damage = 0;
  std::shared_ptr<Sprite> weaponSprite;

  // The gun's trigger-zone collider, set in its template.
  Collider2D* TriggerZone() const { return triggerZone.Get(); }

  template <class V>
  void Visit(V& v) {
    Weapon::Visit(v);
    v("AutoAttackFireRate", AutoAttackFireRate);
    v("isAutoAiming", isAutoAiming);
    v("startMass", startMass);
    v("Damage", Damage);
    v("weaponSprite", weaponSprite);
    v("triggerZone", triggerZone);
  }

 private:
  Ref<Collider2D> triggerZone;
};

}  // namespace game
