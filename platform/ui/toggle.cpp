/*
 * Flips a stored flag on a left click and mirrors it in the enabled state of a graphic.
 */
#include "platform/ui/toggle.h"

#include "platform/serial/type_registry.h"

namespace engine {

void Toggle::Start() { UpdateGraphic(); }

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  UpdateGraphic();
}

void Toggle::SetIsOn(bool value) {
  // Returning early keeps listeners quiet and stops one that sets the same value from recursing.
  if (value == isOn_) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

ENGINE_REGISTER_COMPONENT(Toggle);

}  // namespace engine
