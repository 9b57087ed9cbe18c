/*
 * Registers Wheel as a component type; it adds no behaviour.
 */
#include "vehicles/wheel.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Wheel);

}  // namespace game
