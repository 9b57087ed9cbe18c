/*
 * Passes a pointer-down on to the Player found at or above this object, if there is one.
 */
#include "characters/common_collider_tap.h"

#include "characters/player.h"
#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CommonColliderTap);

void CommonColliderTap::OnMouseDown() {
  if (Player* character = GetComponentInParent<Player>()) character->OnMouseDown();
}

}  // namespace game
