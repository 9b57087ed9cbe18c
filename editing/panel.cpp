/*
 * Registers the marker type Panel with the type registry.
 */
#include "editing/panel.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Panel);

}  // namespace game
