/*
 * Registers the component's type with the type registry and contains no other logic.
 */
#include "editing/input_system_warning.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InputSystemWarning);

}  // namespace game
