/*
 * Switches its own object on and off, and its children with it.
 */
#include "editing/view.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(View);

void View::Enable() { gameObject()->SetActive(true); }
void View::Disable() { gameObject()->SetActive(false); }

}  // namespace game
