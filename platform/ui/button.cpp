/*
 * Turns a left click, or a direct Press, into onClick listeners first and then the saved calls,
 * provided the button is interactable.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace engine {

// owner must not be null when a call has no target; calls without a method name are skipped.
void InvokeUiCalls(const std::vector<UiCall>& calls, const Component* owner) {
  for (const UiCall& call : calls) {
    GameObject* target = call.target ? call.target.Get() : owner->gameObject();
    if (target && !call.method.empty()) target->SendMessage(call.method);
  }
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left) Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
  InvokeUiCalls(onClickCalls, this);
}

ENGINE_REGISTER_COMPONENT(Button);

}  // namespace engine
