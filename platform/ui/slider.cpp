/*
 * Keeps a value within its limits and shows it by moving the anchors of the fill and handle.
 * Pointer input is converted to a 0..1 fraction of an area, then to a value, and goes through Set
 * like other value changes. Set limits the value, redraws, and only then notifies, so listeners
 * see a slider that is already up to date.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
}  // namespace

float Slider::Clamped(float v) const {
  // Sorting the limits keeps the clamp valid when minValue is above maxValue.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetMinValue(float v) {
  minValue_ = v;
  // Running the old value through Set pulls it inside the new limit and notifies if that moved it.
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // Equal limits leave no range to divide by, so the fraction is 0.
  return Mathf::Approximately(minValue_, maxValue_) ? 0.f : Mathf::InverseLerp(minValue_, maxValue_, value_);
}
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }

// Applies limits and visuals to the initial value without telling listeners.
void Slider::Start() { Set(value_, false); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = AxisOf(direction);
  bool rev = Reversed(direction);
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    float& loA = axis == 0 ? lo.x : lo.y;
    float& hiA = axis == 0 ? hi.x : hi.y;
    // At 0.3, a reversed fill spans 0.7 to 1, growing from the far end; otherwise it spans 0 to
    // 0.3.
    if (rev) loA = 1 - t;
    else hiA = t;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    // Both anchors share this point on the slider's axis, while the other axis stays fully
    // stretched.
    float p = rev ? 1 - t : t;
    (axis == 0 ? lo.x : lo.y) = p;
    (axis == 0 ? hi.x : hi.y) = p;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The area the value maps onto: the handle's parent, else the fill's parent, else the slider.
  RectTransform* area = nullptr;
  if (handleRect && handleRect->parentRect()) area = handleRect->parentRect();
  else if (fillRect && fillRect->parentRect()) area = fillRect->parentRect();
  else area = GetComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!area->ScreenPointToLocal(e.position, local)) return;
  Rect r = area->rect();
  int axis = AxisOf(direction);
  float t =
      axis == 0 ? Mathf::InverseLerp(r.xMin(), r.xMax(), local.x) : Mathf::InverseLerp(r.yMin(), r.yMax(), local.y);
  // Screen position runs left to right or bottom to top, so reversed directions flip it: 0.2
  // becomes 0.8.
  SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable() && e.button == PointerButton::Left) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable() && e.button == PointerButton::Left) UpdateDrag(e);
}

// Dragging begins without waiting for the threshold, so small movements already change the value.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

ENGINE_REGISTER_COMPONENT(Slider);

}  // namespace engine
