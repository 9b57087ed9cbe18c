/*
 * Turns pointer events into hover and press flags, and those flags into one tint for the target
 * graphic. State changes end in UpdateTint, which works the colour out afresh from the flags and
 * IsInteractable.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
  // Without this, a control enabled again would still look hovered or pressed.
  pointerDown_ = pointerInside_ = false;
  UpdateTint();
}

void Selectable::SetInteractable(bool value) {
  interactable_ = value;
  if (!value) pointerDown_ = false;
  UpdateTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != Transition::ColorTint) return;
  Color c = colors.normalColor;
  // The order sets the priority: disabled beats pressed, and pressed beats hover.
  if (!IsInteractable()) c = colors.disabledColor;
  else if (pointerDown_) c = colors.pressedColor;
  else if (pointerInside_) c = colors.highlightedColor;
  float m = colors.colorMultiplier;
  g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  UpdateTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
  // Not guarded by IsInteractable, so a press is released even if the control was disabled
  // meanwhile.
  pointerDown_ = false;
  UpdateTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateTint();
}

}  // namespace engine
