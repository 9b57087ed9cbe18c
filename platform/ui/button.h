// Button: raises onClick when pressed and released on it while interactable. Saved bindings
// (onClickCalls) send a message by name to a target object, so templates can wire buttons.
#pragma once
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class GameObject;

// A saved click binding: SendMessage(method) to target (or to the button's own object when unset).
struct UiCall {
  Ref<GameObject> target;
  std::string method;
  template <class V> void Visit(V& v) {
    v("target", target);
    v("method", method);
  }
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  std::vector<UiCall> onClickCalls;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks as the pointer would (when interactable).
  void Press();

  template <class V> void Visit(V& v) {
    Selectable::Visit(v);
    v("onClickCalls", onClickCalls);
  }
};

// Sends each call's message (used by the controls' saved bindings).
void InvokeUiCalls(const std::vector<UiCall>& calls, const Component* owner);

}  // namespace engine
