// MonsterWeapon: the built-in weapon of a special character (a component on the character's
// monsterWeapon object implements it). Poses switch it off; the attack routine switches it on.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/ref.h"

namespace engine {
class Collider2D;
}

namespace game {

class MonsterWeapon {
 public:
  virtual ~MonsterWeapon() = default;
  virtual bool IsActive() const = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // Colliders the weapon must not hurt (the character's own).
  virtual void IgnoreCollision(const std::vector<Ref<Collider2D>>& colliders) = 0;
};

}  // namespace game
