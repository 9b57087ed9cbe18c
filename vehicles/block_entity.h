// BlockEntity: a building block, a damageable entity. An explosion that takes its health to 0, or
// one strong enough to break it outright, breaks it up with that force.
#pragma once
#include "foundation/damage/game_entity.h"

namespace game {

class BlockEntity : public GameEntity {
 public:
  // Cleared on every block spawned from the catalogue.
  bool isClone = false;
  // Set once the block has broken up.
  bool destroyed = false;

  // Explosion damage that takes health to 0 or less breaks the block with the damage as force.
  void TakeDamage(DamageType damageType, float damage) override;
  // Breaks the block once: it is switched off at once and removed 0.1 s later.
  void Destroy(float force);

  template <class V> void Visit(V& v) {
    GameEntity::Visit(v);
    v("isClone", isClone);
  }
};

}  // namespace game
