// Toggle: a switch flipped by a click; shows its check graphic while on and raises onValueChanged.
#pragma once
#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  // Shown (enabled) while the toggle is on.
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void Start() override;
  void OnPointerClick(PointerEventData& e) override;

  template <class V> void Visit(V& v) {
    Selectable::Visit(v);
    v("isOn", isOn_);
    v("graphic", graphic);
  }

 private:
  void UpdateGraphic();
  bool isOn_ = true;
};

}  // namespace engine
