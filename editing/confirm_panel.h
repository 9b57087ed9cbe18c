// A yes/no question panel. When it is hidden, every listener added to its delete button goes, so each
// caller adds its own action when it opens the panel.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace game {

class ConfirmPanel : public Behaviour {
 public:
  Ref<Button> deleteButton;
  Ref<Button> closeButton;

  void Start() override;
  void OnDisable() override;
  void Close();

  template <class V> void Visit(V& v) {
    v("deleteButton", deleteButton);
    v("closeButton", closeButton);
  }
};

}  // namespace game
