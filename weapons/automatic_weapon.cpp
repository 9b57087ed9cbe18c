/*
 * Registers AutomaticWeapon as a component type; its firing is defined inline.
 */
#include "weapons/automatic_weapon.h"

#include "platform/physics/collider2d.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AutomaticWeapon);

}  // namespace game
