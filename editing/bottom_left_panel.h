// The action bar. This first version opens and closes the bar, un-highlights its buttons and carries
// the team event that the registry raises after every change of the scene's contents.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace game {

class BottomLeftPanel : public Behaviour {
 public:
  // Raised after every team change and after delete, undo, redo and clear-all.
  static inline Event<> OnSetTeam;

  bool opened = false;
  // The bar's own panel, shown while it is open.
  Ref<GameObject> panel;
  // The action buttons' images, coloured when highlighted.
  std::vector<Ref<Image>> actionButtons;

  // Opens the bar for the selected object.
  void OpenPanel();
  void ClosePanel();
  // Un-highlights every action button.
  void ResetButtons();

  template <class V>
  void Visit(V& v) {
    v("opened", opened);
    v("panel", panel);
    v("actionButtons", actionButtons);
  }
};

}  // namespace game
