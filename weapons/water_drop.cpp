/*
 * Registers WaterDrop as a component type; its numbers go through Visit.
 */
#include "weapons/water_drop.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WaterDrop);

}  // namespace game
