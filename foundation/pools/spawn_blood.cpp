/*
 * Both overloads advance the caller's counter first and create a copy only when it lands on a
 * multiple.
 */
#include "foundation/pools/spawn_blood.h"

#include "platform/serial/templates.h"

namespace game {

GameObject* SpawnBlood::InstantiateBlood(const GameObject* original, Vec3 position, float rotation, int& instantiated) {
  if (!original) return nullptr;
  // From a counter of 0, calls 1 to 9 give nullptr and call 10 creates. A null template returns
  // earlier and leaves the counter alone.
  if (++instantiated % 10 != 0) return nullptr;
  return Instantiate(original, position, rotation);
}

GameObject* SpawnBlood::InstantiateBlood(const GameObject* original, Vec3 position, float rotation, Transform* parent,
                                         int& instantiated) {
  if (!original) return nullptr;
  if (++instantiated % 2 != 0) return nullptr;
  return Instantiate(original, position, rotation, parent);
}

}  // namespace game
