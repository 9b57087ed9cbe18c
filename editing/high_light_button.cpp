/*
 * Switches an image's object on and off, either directly or through a timed routine whose handle
 * is kept so that a new press can replace it.
 */
#include "editing/high_light_button.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HighLightButton);

void HighLightButton::SetHighLight(bool active) {
  if (Image* image = selectImage.Get()) image->gameObject()->SetActive(active);
}

void HighLightButton::SetHighLight() {
  // A press during a flash starts the wait again.
  if (flash_) StopRoutine(flash_);
  flash_ = StartRoutine(Flash());
}

Routine HighLightButton::Flash() {
  SetHighLight(true);
  co_await WaitForSecondsRealtime(kFlashSeconds);
  SetHighLight(false);
  // Clearing the handle marks that no flash is pending.
  flash_ = {};
}

}  // namespace game
