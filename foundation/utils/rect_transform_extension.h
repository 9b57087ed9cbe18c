// User-interface position helper: where one rectangle sits in another's anchored coordinates.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/ui/rect_transform.h"

namespace game {

class RectTransformExtension {
 public:
  // The anchored position in `to` whose place on screen lies over the centre of `from`.
  static Vec2 AnchoredPosRelativeTo(const RectTransform* from, const RectTransform* to);
};

}  // namespace game
