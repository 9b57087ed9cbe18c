/*
 * Passes a button's drag events on to the catalogue's scroll view. The button sends OnBeginDrag
 * before it has chosen a state, so that call comes ahead of Enter.
 */
#include "editing/drag_n_drop_scroll_view.h"

#include "editing/drag_n_drop_button.h"
#include "platform/core/scene.h"
#include "platform/ui/event_system.h"

namespace game {

void DragNDropScrollView::Start(game::DragNDropButton* button) {
  DragNDropItem::Start(button);
  if (scrollRect) return;
  // If nothing is found, scrollRect stays empty: the drag handlers do nothing and the button never
  // sees the pointer leave the list.
  if (GameObject* grid = FindGameObject("ItemsGrid")) scrollRect = grid->GetComponent<ScrollRect>();
}

void DragNDropScrollView::Enter() {
  EventSystem* es = EventSystem::current();
  if (es && scrollRect) es->SetSelectedGameObject(scrollRect->gameObject());
}

void DragNDropScrollView::OnBeginDrag(PointerEventData& e) {
  if (ScrollRect* s = scrollRect.Get()) s->OnBeginDrag(e);
}

void DragNDropScrollView::OnDrag(PointerEventData& e) {
  if (ScrollRect* s = scrollRect.Get()) s->OnDrag(e);
}

void DragNDropScrollView::OnEndDrag(PointerEventData& e) {
  if (ScrollRect* s = scrollRect.Get()) s->OnEndDrag(e);
}

}  // namespace game
