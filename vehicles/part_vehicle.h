// PartVehicle: a part of a ready-made vehicle, a damageable entity.
#pragma once
#include "foundation/damage/game_entity.h"

namespace game {

class Vehicle;

class PartVehicle : public GameEntity {
 public:
  // The vehicle it belongs to; cleared, with isActive, when it breaks off.
  Ref<game::Vehicle> vehicle;
  bool isActive = true;
  bool clickedOnce = false;

  // A tap on an attached part counts for its vehicle; a broken-off part is selected by itself.
  void OnMouseDown() override;

  template <class V> void Visit(V& v) {
    GameEntity::Visit(v);
    v("vehicle", vehicle);
    v("isActive", isActive);
  }
};

}  // namespace game
