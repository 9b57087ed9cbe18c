// Action bar buttons that show a highlight of their own: UIInteractionButton is the interface,
// LockButton the lock indicator that mirrors the lock state.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class UIInteractionButton : public Behaviour {
 public:
  virtual void Highlight() = 0;
  virtual void ResetHighlight() = 0;
};

class LockButton : public UIInteractionButton {
 public:
  Ref<GameObject> highlight;

  void Highlight() override {
    if (highlight) highlight->SetActive(true);
  }
  void ResetHighlight() override {
    if (highlight) highlight->SetActive(false);
  }

  template <class V> void Visit(V& v) { v("highlight", highlight); }
};

}  // namespace game
