#include "editing/selected_items.h"

#include "editing/drag_object_difference.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void SelectedItems::Drag() {
  SelectedContainer* c = selectContainer.Get();
  if (!c) return;
  for (const Ref<SelectableItem>& item : c->selectedObjects)
    if (item) item->OnDrag();
  DragObjectDifference::DragMultiple(c->selected);
}

void SelectedItems::OnEndDrag() {
  SelectedContainer* c = selectContainer.Get();
  if (!c) return;
  c->ClearNull();
  for (const Ref<SelectableItem>& item : c->selectedObjects) item->OnEndDrag();
  for (const Ref<GameObject>& g : c->selected) {
    auto* body = g->GetComponent<Rigidbody2D>();
    if (!body) continue;
    auto* item = g->GetComponentInChildren<SelectableItem>(true);
    if (item) SelectableItem::SetFrozen(body, item->Locked);
    body->WakeUp();
  }
}

}  // namespace game
