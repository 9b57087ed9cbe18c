// WaterDetection: holds the character at its place with a target joint while it is in water.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/physics/target_joint2d.h"

namespace game {

class Player;

class WaterDetection : public Behaviour {
 public:
  bool InWater = false;
  Ref<TargetJoint2D> targetJoint;
  Ref<game::Player> player;

  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  template <class V> void Visit(V& v) {
    v("targetJoint", targetJoint);
    v("player", player);
  }
};

}  // namespace game
