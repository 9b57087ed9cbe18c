/*
 * Once a frame, after the ordinary updates, the bar's state is read and the close arrow and button
 * rows are shown or hidden to match, so code that changes buttons need not tell the rows.
 */
#include "editing/action_bar_fit.h"

#include "editing/bottom_left_panel.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ActionBarFit);

namespace {
bool AnyChildShown(const GameObject& row) {
  // Tests each child's own switch: inside a hidden row no child is active in the hierarchy, so the
  // row could never come back.
  for (Transform* child : row.transform()->children())
    if (child->gameObject()->activeSelf()) return true;
  return false;
}
}  // namespace

void ActionBarFit::LateUpdate() {
  auto* bar = GetComponent<BottomLeftPanel>();
  if (!bar) return;
  SelectedContainer* multi = bar->selectContainer.Get();
  bool hasSelection = bar->selected || (multi && !multi->selectedObjects.empty());
  if (Button* arrow = bar->closeButton.Get()) {
    bool shown = bar->Opened() || hasSelection;
    // SetActive is called only on a change.
    if (arrow->gameObject()->activeSelf() != shown) arrow->gameObject()->SetActive(shown);
  }
  for (const Ref<GameObject>& ref : rows) {
    GameObject* row = ref.Get();
    if (!row) continue;
    bool shown = AnyChildShown(*row);
    if (row->activeSelf() != shown) row->SetActive(shown);
  }
}

}  // namespace game
