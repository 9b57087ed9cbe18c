/*
 * Registers a component type that adds no behaviour of its own.
 */
#include "editing/update_manger.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UpdateManger);

}  // namespace game
