// ActionBarPanel: the HUD's action bar as the game objects see it (the editor's BottomLeftPanel is
// one). A part whose state changes under the selection asks it to refresh its buttons.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class ActionBarPanel : public Behaviour {
 public:
  // Refines the button set from the state of the selected item.
  virtual void UpdateUI() = 0;
};

}  // namespace game
