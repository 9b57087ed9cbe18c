// Projectile: a component that carries damage into what it strikes. Damageable entities and
// shot-triggered components recognise one on the other object of a contact; weapons fill it in.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class Projectile : public Behaviour {
 public:
  // Damage given when fired.
  float damage = 0;

  // The damage it deals on a hit now (it may decay in flight).
  virtual float GetDamage() const = 0;
};

}  // namespace game
