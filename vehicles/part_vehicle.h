// PartVehicle: a part of a ready-made vehicle, a damageable entity.
#pragma once
#include "foundation/damage/game_entity.h"

namespace game {

class PartVehicle : public GameEntity {
 public:
  template <class V>
  void Visit(V& v) {
    GameEntity::Visit(v);
  }
};

}  // namespace game
