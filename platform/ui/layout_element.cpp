/*
 * Registers LayoutElement as a component type; its header holds the fields.
 */
#include "platform/ui/layout_element.h"

#include "platform/serial/type_registry.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(LayoutElement);
}  // namespace engine
