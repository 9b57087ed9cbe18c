/*
 * Maintains the multi-selection and keeps the action bar in step with it. Items arrive through
 * events or direct calls, and CheckSameObjects then compares tags to choose between the buttons of
 * one kind and the common ones. Deselecting ends the drag, empties the lists and gives the bar
 * back to the single selected object, if there is one. AddInList2 fills selectedObjects alone, so
 * the two lists can differ in length and must not be indexed in parallel.
 */
#include "editing/selected_container.h"

#include <algorithm>

#include "editing/bottom_left_panel.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selectable_item_player.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle_part.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectedContainer);

void SelectedContainer::Start() {
  registry_ = sceneObjectsContainer ? sceneObjectsContainer.Get() : SceneObjectsContainer::obj();
  OnAddInList.Add(this, &SelectedContainer::AddInList);
  OnAddInList2.Add(this, &SelectedContainer::AddInList2);
  selectedItems = std::make_unique<SelectedItems>(this);
  if (registry_) registry_->OnSelectedObjectChanged.Add(this, &SelectedContainer::OnObjectSelected);
  OnDeselectItems.Add(this, &SelectedContainer::DeselectObjects);
}

namespace {
// Runs during static initialisation, so vehicle parts can ask about the multi-selection through a
// plain hook. The container is searched for on each call, and the answer is false when there is
// none.
const bool kVehicleLockHook = [] {
  VehiclePart::IsMultiSelected = [](const LockableItem* item) {
    auto* multi = FindObjectOfType<SelectedContainer>(true);
    return multi && std::any_of(multi->selectedObjects.begin(), multi->selectedObjects.end(),
                                [item](const Ref<SelectableItem>& s) { return s.Get() == item; });
  };
  return true;
}();
}  // namespace

void SelectedContainer::OnDestroy() {
  if (registry_) registry_->OnSelectedObjectChanged.Remove(this, &SelectedContainer::OnObjectSelected);
  // This event is static and outlives the container; a handler left in it would be called on a
  // destroyed object.
  OnDeselectItems.Remove(this, &SelectedContainer::DeselectObjects);
  OnAddInList.Remove(this, &SelectedContainer::AddInList);
  OnAddInList2.Remove(this, &SelectedContainer::AddInList2);
}

// The container's own panel takes precedence over the registry's; the result can be null.
BottomLeftPanel* SelectedContainer::Bar() const {
  if (_bottomLeftPanel) return _bottomLeftPanel.Get();
  return registry_ ? registry_->bottomLeftPanel.Get() : nullptr;
}

bool SelectedContainer::Holds(const SelectableItem* item) const {
  return std::any_of(selectedObjects.begin(), selectedObjects.end(),
                     [item](const Ref<SelectableItem>& i) { return i.Get() == item; });
}

void SelectedContainer::AddInList(GameObject* g) {
  auto* item = g ? g->GetComponent<SelectableItem>() : nullptr;
  // Objects without a SelectableItem and items already held are ignored, so an item counts once in
  // GetCenter.
  if (!item || Holds(item)) return;
  selectedObjects.emplace_back(item);
  selected.emplace_back(g);
  CheckSameObjects(item);
}

// Adds without CheckSameObjects, so the category and the bar stay as they were until the next
// check.
void SelectedContainer::AddInList2(GameObject* g) {
  auto* item = g ? g->GetComponent<SelectableItem>() : nullptr;
  if (item && !Holds(item)) selectedObjects.emplace_back(item);
}

void SelectedContainer::RemoveFromList(GameObject* g) {
  auto* item = g ? g->GetComponent<SelectableItem>() : nullptr;
  if (item && Holds(item)) {
    std::erase_if(selectedObjects, [item](const Ref<SelectableItem>& i) { return i.Get() == item; });
    std::erase_if(selected, [g](const Ref<GameObject>& o) { return o.Get() == g; });
    CheckSameObjects(item);
  }
  // The last remaining item has the final say. Taking a "Gun" out of Gun, Box, Box first yields
  // "Common", since the boxes differ from it, then "Box" from this second check.
  if (!selectedObjects.empty()) CheckSameObjects(selectedObjects.back().Get());
}

Vec3 SelectedContainer::GetCenter() {
  // Destroyed items must go first, as the loop dereferences each entry and the sum is divided by
  // the count. Items at x 0 and 6 give 3; an empty selection gives the origin.
  ClearNull();
  if (selectedObjects.empty()) return {};
  Vec3 sum;
  for (const Ref<SelectableItem>& item : selectedObjects) sum = sum + item->transform()->position();
  return sum / static_cast<float>(selectedObjects.size());
}

// Destroyed entries count as matching, so they cannot turn a uniform selection into a mixed one.
void SelectedContainer::CheckSameObjects(SelectableItem* item) {
  if (!item) return;
  const std::string& tag = item->gameObject()->tag;
  bool same = std::all_of(selectedObjects.begin(), selectedObjects.end(),
                          [&tag](const Ref<SelectableItem>& i) { return !i || i->gameObject()->CompareTag(tag); });
  sameObjects = same;
  itemCategory = same ? tag : "Common";
  BottomLeftPanel* bar = Bar();
  if (!bar) return;
  if (same) bar->ChangeButtons(item->gameObject());
  else bar->OpenCommonButtons();
}

void SelectedContainer::ClearNull() {
  std::erase_if(selectedObjects, [](const Ref<SelectableItem>& i) { return !i; });
  std::erase_if(selected, [](const Ref<GameObject>& g) { return !g; });
}

void SelectedContainer::DeselectObjects() {
  // Select raises this event each time, so without this exit a plain selection would also refresh
  // the bar or switch it off.
  if (selectedObjects.empty()) return;
  for (const Ref<SelectableItem>& item : selectedObjects) {
    if (!item) continue;
    if (auto* player = dynamic_cast<SelectableItemPlayer*>(item.Get())) player->DeselectPlayer();
    else if (item->selectedImage) item->selectedImage->SetActive(false);
  }
  // Ends the drag while the lists still hold its items.
  if (selectedItems) selectedItems->OnEndDrag();
  selectedObjects.clear();
  selected.clear();
  BottomLeftPanel* bar = Bar();
  if (!bar) return;
  // With a single object still current, the bar is refreshed for it; otherwise nothing is left for
  // the buttons to act on.
  if (registry_ && registry_->actualObject) bar->UpdateUI();
  else bar->DisableAllButtons();
}

}  // namespace game
