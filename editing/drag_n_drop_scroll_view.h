// The drag state that scrolls the catalogue grid: every drag callback goes straight to its scroll view.
#pragma once
#include "editing/drag_n_drop_item.h"
#include "platform/ui/scroll_rect.h"

namespace game {

class DragNDropScrollView : public DragNDropItem {
 public:
  // Takes the scroll view of the object named "ItemsGrid" when none was given.
  void Start(game::DragNDropButton* button) override;
  // Gives keyboard focus to the scroll view's scroll bar (the view itself when it has none).
  void Enter() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  Ref<ScrollRect> scrollRect;
};

}  // namespace game
