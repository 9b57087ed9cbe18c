/*
 * Registers the marker component so that it can be created by type.
 */
#include "editing/selected_object.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectedObject);

}  // namespace game
