/*
 * Detects a double press by remembering one earlier press.
 */
#include "editing/selectable_item_press.h"

#include "editing/selectable_item_selection.h"
#include "foundation/utils/utils.h"
#include "platform/core/time.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectableItemPress);

void SelectableItemPress::OnMouseDown() {
  if (Utils::MouseOverUI()) return;
  if (waiting_ && Time::time - firstPressTime_ <= doubleTapTime) {
    waiting_ = false;
    SelectableItemSelection::Select(gameObject(), previewSprite);
    return;
  }
  // A late second press starts a new pair: with 0.5 s, presses at 0, 0.8 and 1.1 select on the
  // third.
  waiting_ = true;
  firstPressTime_ = Time::time;
}

}  // namespace game
