// Weapon: base of the hand-held weapons and effect tools. Knows its holder, the points it can be held
// by, and the colliders its shots pass through.
#pragma once
#include <memory>
#include <vector>

#include "foundation/damage/game_entity.h"
#include "platform/core/math.h"

namespace engine {
class Collider2D;
}

namespace game {

class Player;

class Weapon : public GameEntity {
 public:
  // The character holding the weapon, or none while it lies loose.
  Ref<game::Player> Player;
  // Colliders its shots pass through. Callers may hand it a list of their own; firearms empty it after
  // each shot.
  std::shared_ptr<std::vector<Ref<Collider2D>>> ignoreCollision = std::make_shared<std::vector<Ref<Collider2D>>>();
  // Points in the weapon's local space (x and y count).
  std::vector<Vec3> HoldingPositions;
  bool beingHeldByGripper = false;

  virtual void Fire() {}
  // The x and y of the holding position nearest to the world point, in local space, with the squared
  // local distance in distance; (0, 0) and the largest finite float without holding positions.
  Vec2 GetNearestLocalHoldingPoint(Vec2 worldPoint, float& distance) const;

  template <class V>
  void Visit(V& v) {
    GameEntity::Visit(v);
    v("HoldingPositions", HoldingPositions);
  }
};

}  // namespace game
