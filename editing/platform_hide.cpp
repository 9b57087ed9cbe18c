/*
 * Switches the owner off from inside its own enable callback, by one serialized flag.
 */
#include "editing/platform_hide.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlatformHide);

void PlatformHide::OnEnable() {
  if (!isAndroid) gameObject()->SetActive(false);
}

}  // namespace game
