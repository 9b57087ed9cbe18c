// UtilsDuplicate: the duplicate helpers of the editor's commands (Utils keeps the bounds they measure).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace game {

class SelectableItem;

struct UtilsDuplicate {
  // The nearest free place beside the object on the horizontal line through the bounds' centre, inside
  // the map's x range; the object's own position when there is none.
  static Vec3 GetClosestPoint(const GameObject* go, const Bounds& bounds, uint32_t layersToIgnore);
  // Copies the object to the nearest free place (one unit higher); the callback gets the copy or nullptr.
  static void DuplicateGameObject(GameObject* go, const std::function<void(GameObject*)>& callback,
                                  uint32_t layersToIgnore);
  // Copies the items as one group through a temporary parent.
  static void DuplicateMultipleObjects(const std::vector<SelectableItem*>& objects, uint32_t layersToIgnore);
};

}  // namespace game
