// Bullet: the pooled projectile of a shot. Damageable entities and shot-triggered components recognise a
// bullet by this component on the other object of a contact. This first version carries the damage.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class Bullet : public Behaviour {
 public:
  // Damage given when fired.
  float damage = 0;
  // Flight time left and the whole flight time, seconds.
  float _flyTimer = 0;
  float _timer = 0;
  // The weapon object that fired it; its local x scale scales the damage.
  Ref<GameObject> _weapon;

  // damage × (flight left in whole percent, rounded half to even) / 100 × the weapon's absolute local x
  // scale (a mirrored weapon hurts as much);
  // 30 without a weapon object.
  float GetDamage() const;
  void SetDamage(int value) { damage = static_cast<float>(value); }

  template <class V>
  void Visit(V& v) {
    v("damage", damage);
  }
};

}  // namespace game
