/*
 * Registers LockButton with the type registry; its behaviour is inline in the header.
 */
#include "editing/lock_button.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LockButton);

}  // namespace game
