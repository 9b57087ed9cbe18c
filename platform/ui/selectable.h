// Selectable: base of the controls (button, toggle, slider, input field). Tracks hover and press, and
// colours its target graphic by state (colour tint, applied at once). A control that is not interactable,
// or sits under a non-interactable canvas group, ignores the pointer.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

enum class Transition { None = 0, ColorTint = 1 };

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::FromRGBA8(245, 245, 245);
  Color pressedColor = Color::FromRGBA8(200, 200, 200);
  Color selectedColor = Color::FromRGBA8(245, 245, 245);
  Color disabledColor = Color::FromRGBA8(200, 200, 200, 128);
  float colorMultiplier = 1;
  template <class V> void Visit(V& v) {
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
  }
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic coloured by state; the object's own graphic when not set.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, enabled and allowed by the canvas groups above.
  bool IsInteractable() const;
  Graphic* image() const { return targetGraphic.Get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  template <class V> void Visit(V& v) {
    v("interactable", interactable_);
    v("transition", transition);
    v("colors", colors);
    v("targetGraphic", targetGraphic);
  }

 private:
  void UpdateTint();
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine
