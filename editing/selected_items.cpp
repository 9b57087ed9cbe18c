/*
 * Runs one command over the whole multi-selection. Commands first fetch the container through
 * Pruned, which drops destroyed entries, so the loops use items and objects without testing each
 * reference. Most work on selectedObjects; a drag also uses selected, the objects that really
 * move. The two Lock overloads end in UpdateLockButtons, which brings the action bar in line with
 * the new state. Without a container a command does nothing.
 */
#include "editing/selected_items.h"

#include <algorithm>
#include <vector>

#include "characters/balance_hip.h"
#include "characters/player.h"
#include "editing/bottom_left_panel.h"
#include "editing/drag_object_difference.h"
#include "editing/lock_button.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "editing/utils_duplicate.h"
#include "foundation/utils/utils.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

namespace {
constexpr float kNudge = 0.01f;
constexpr float kTurnDegrees = 0.01f;
}  // namespace

// The bar is asked for once, here, so the container must know its bar before it creates this
// object. A null container leaves both references empty.
SelectedItems::SelectedItems(SelectedContainer* container)
    : selectContainer(container), bottomLeftPanel(container ? container->Bar() : nullptr) {}

// Call this at the start of a command, before any loop: the callers dereference every entry. It
// edits the container's own lists, so it must not run while one of them is being iterated.
SelectedContainer* SelectedItems::Pruned() const {
  SelectedContainer* c = selectContainer.Get();
  if (c) c->ClearNull();
  return c;
}

// The first item speaks for the group, so call this after the new state has reached every item.
// The main lock button and the separate switches are handled apart, because the bar may lack
// either.
void SelectedItems::UpdateLockButtons(const SelectableItem* first) const {
  BottomLeftPanel* bar = bottomLeftPanel.Get();
  if (!bar || !first) return;
  bool locked = first->Locked;
  if (locked) bar->SetHighLightedButton(bar->lockButton.Get());
  else if (bar->lockButton && bar->lockButton->image()) bar->lockButton->image()->color = Color::white();
  for (const Ref<LockButton>& b : bar->lockButtons) {
    if (!b) continue;
    if (locked) b->Highlight();
    else b->ResetHighlight();
  }
}

void SelectedItems::Lock() {
  SelectedContainer* c = Pruned();
  if (!c || c->selectedObjects.empty()) return;
  // Lock(true) below toggles an item, so all must start from the same state to end in the same
  // one. With locked, unlocked, locked, all_of gives false, all three are set to false, and the
  // toggle locks them all. If all were locked, they start from true and come out unlocked.
  Locked = std::all_of(c->selectedObjects.begin(), c->selectedObjects.end(),
                       [](const Ref<SelectableItem>& i) { return i->Locked; });
  for (const Ref<SelectableItem>& item : c->selectedObjects) {
    item->Locked = Locked;
    item->Lock(true);
  }
  UpdateLockButtons(c->selectedObjects.front().Get());
}

void SelectedItems::Lock(bool value) {
  SelectedContainer* c = Pruned();
  if (!c || c->selectedObjects.empty()) return;
  Locked = value;
  for (const Ref<SelectableItem>& item : c->selectedObjects) {
    // Starting from the opposite state makes the toggle land on value. For value true, the item is
    // set to false and the toggle brings it to true; an item still at false afterwards is handled
    // below.
    item->Locked = !value;
    item->Lock(true);
    if (item->Locked == value) continue;
    // An item without a body does not toggle: set it outright.
    item->Locked = value;
    item->LockTestUpdate();
    item->OnShowIconChanged();
  }
  UpdateLockButtons(c->selectedObjects.front().Get());
}

// The order of the tests matters: a Player on the item wins, then the player a hip belongs to. A
// hip without a player falls through and flips as an ordinary item.
void SelectedItems::Flip() {
  SelectedContainer* c = Pruned();
  if (!c) return;
  for (const Ref<SelectableItem>& item : c->selectedObjects) {
    if (auto* player = item->GetComponent<Player>()) player->Flip();
    else if (auto* hip = item->GetComponent<BalanceHip>(); hip && hip->player) hip->player->Flip();
    else item->Flip();
  }
}

void SelectedItems::ActivateButton() {
  if (SelectedContainer* c = Pruned())
    for (const Ref<SelectableItem>& item : c->selectedObjects) item->Active();
}

void SelectedItems::AutoAim() {
  if (SelectedContainer* c = Pruned())
    for (const Ref<SelectableItem>& item : c->selectedObjects) item->AutoAttack();
}

void SelectedItems::Pick() {
  if (SelectedContainer* c = Pruned())
    for (const Ref<SelectableItem>& item : c->selectedObjects) item->Pick();
}

void SelectedItems::Drop() {
  if (SelectedContainer* c = Pruned())
    for (const Ref<SelectableItem>& item : c->selectedObjects) item->Drop();
}

void SelectedItems::Sit() {
  if (SelectedContainer* c = Pruned())
    for (const Ref<SelectableItem>& item : c->selectedObjects)
      if (auto* player = item->GetComponent<Player>()) player->Sit();
}

void SelectedItems::Walk() {
  if (SelectedContainer* c = Pruned())
    for (const Ref<SelectableItem>& item : c->selectedObjects)
      if (auto* player = item->GetComponent<Player>()) player->Walk();
}

void SelectedItems::Stand() {
  if (SelectedContainer* c = Pruned())
    for (const Ref<SelectableItem>& item : c->selectedObjects)
      if (auto* player = item->GetComponent<Player>()) player->Stand();
}

// Only the sign counts: -5 and -1 both give a step of -0.01 along x.
void SelectedItems::MoveObjectByPixel(int direction) {
  if (direction == 0) return;
  MoveObjectByPixel(Vec3{direction < 0 ? -1.f : 1.f, 0, 0});
}

void SelectedItems::MoveObjectByPixel(Vec3 direction) {
  if (SelectedContainer* c = Pruned())
    for (const Ref<SelectableItem>& item : c->selectedObjects) item->transform()->Translate(direction * kNudge);
}

void SelectedItems::RotateByPixel(bool toRight) {
  if (SelectedContainer* c = Pruned())
    for (const Ref<SelectableItem>& item : c->selectedObjects)
      item->transform()->Rotate(toRight ? kTurnDegrees : -kTurnDegrees);
}

void SelectedItems::DuplicateObjects() {
  SelectedContainer* c = Pruned();
  if (!c || c->selectedObjects.empty()) return;
  // The duplicator gets a list of its own instead of the container's vector. The layer setting
  // comes from the container's registry, else from the global one, and is 0 when there is neither.
  std::vector<SelectableItem*> items;
  for (const Ref<SelectableItem>& item : c->selectedObjects) items.push_back(item.Get());
  SceneObjectsContainer* registry =
      c->sceneObjectsContainer ? c->sceneObjectsContainer.Get() : SceneObjectsContainer::obj();
  UtilsDuplicate::DuplicateMultipleObjects(items, registry ? registry->ignoreDuplicateLayers : 0);
}

void SelectedItems::Drag() {
  SelectedContainer* c = Pruned();
  if (!c) return;
  // Items are told first, so they are frozen before the objects are moved. The move takes
  // selected, so items added through OnAddInList2 are not moved by this call.
  for (const Ref<SelectableItem>& item : c->selectedObjects) item->OnDrag();
  DragObjectDifference::DragMultiple(c->selected);
}

void SelectedItems::OnEndDrag() {
  SelectedContainer* c = Pruned();
  if (!c) return;
  for (const Ref<SelectableItem>& item : c->selectedObjects) item->OnEndDrag();
  for (const Ref<GameObject>& g : c->selected) {
    auto* body = g->GetComponent<Rigidbody2D>();
    if (!body) continue;
    // The item may sit on a child of the dragged object, while the body is on the object itself.
    // The body is therefore set from that item's lock state; without an item it is only woken.
    auto* item = g->GetComponentInChildren<SelectableItem>(true);
    if (item) SelectableItem::SetFrozen(body, item->Locked);
    body->WakeUp();
  }
}

}  // namespace game
