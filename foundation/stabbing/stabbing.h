// Stabbing: the payload of "Stabbed", "Lodged" and "Unstabbed".
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class PhysicalItem;

struct Stabbing {
  Ref<PhysicalItem> stabber;
  Ref<PhysicalItem> victim;
  Vec2 normal;
  // World space.
  Vec2 point;
};

}  // namespace game
