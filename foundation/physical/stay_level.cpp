/*
 * Sets the world pose afresh from the parent's position, so a turning parent can't swing the
 * object around; without a parent it stays put.
 */
#include "foundation/physical/stay_level.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(StayLevel);

void StayLevel::LateUpdate() {
  Transform* parent = transform()->parent();
  if (!parent) return;
  Vec3 at = parent->position();
  // The absolute value keeps the object above a vertically flipped parent.
  float size = std::abs(parent->lossyScale().y);
  Vec3 own = transform()->position();
  transform()->SetPositionAndRotation({at.x, at.y + height * size, own.z}, 0);
}

}  // namespace game
