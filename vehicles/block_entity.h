// BlockEntity: a building block, a damageable entity.
#pragma once
#include "foundation/damage/game_entity.h"

namespace game {

class BlockEntity : public GameEntity {
 public:
  // Cleared on every block spawned from the catalogue.
  bool isClone = false;

  template <class V>
  void Visit(V& v) {
    GameEntity::Visit(v);
    v("isClone", isClone);
  }
};

}  // namespace game
