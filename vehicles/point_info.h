// PointInfo: one result of the snap search: a point of the dragged group, the nearest point of another
// part found for it (none when none was found) and their distance.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/transform.h"

namespace game {

struct PointInfo {
  // No point was found within this distance.
  static constexpr float kNone = 99999;

  Ref<Transform> point;
  float distance = 0;
  Ref<Transform> pointInitial;
};

}  // namespace game
