/*
 * Registers the marker component, with the full Player type in view.
 */
#include "weapons/weapon_aim_target.h"

#include "characters/player.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WeaponAimTarget);

}  // namespace game
