// DragObjectDifference: moves objects by the pointer's movement in the world since the last frame.
// The single-object drag uses it for paused or static bodies, the multi-selection for group drags.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace game {

class DragObjectDifference {
 public:
  // World position of the pointer at the previous frame of a drag.
  static inline Vec2 lastMousePosition;
  static inline const bool staticsReset_ = ResetOnEngineReset(lastMousePosition);

  // With exactly one touch: starts on its first frame, then follows its moves.
  static void MoveObject(Transform* transform);
  // Moves every listed object while the primary button is held; a missing entry is logged.
  static void DragMultiple(const std::vector<Ref<GameObject>>& gameObjects);
  // The pointer's world position under the main camera (the origin without a camera).
  static Vec2 PointerWorldPosition();
};

}  // namespace game
