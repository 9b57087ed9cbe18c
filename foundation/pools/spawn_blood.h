// Throttled creation of blood effects: the caller's counter lets one call in ten (or, under a parent,
// one in two) create a copy.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/game_object.h"

namespace game {

class SpawnBlood {
 public:
  // A copy at the top level when the incremented counter is a multiple of 10, else nullptr.
  static GameObject* InstantiateBlood(const GameObject* original, Vec3 position, float rotation, int& instantiated);
  // A copy under parent (nullptr: the top level) when the incremented counter is even, else nullptr.
  static GameObject* InstantiateBlood(const GameObject* original, Vec3 position, float rotation, Transform* parent,
                                      int& instantiated);
};

}  // namespace game
