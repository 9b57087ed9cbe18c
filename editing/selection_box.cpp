/*
 * Turns a screen rectangle into a multi-selection by comparing, on each pass, which items lie
 * inside with which were already taken in. Only items that cross the edge cause work: TakeIn
 * raises the container's add events and shows highlights, Release undoes this for an item that has
 * left. _objectsList is the memory between passes, and _objectsEntered counts its entries so that
 * closing the box knows whether to open the action bar.
 */
#include "editing/selection_box.h"

#include <algorithm>

#include "editing/bottom_left_panel.h"
#include "editing/camera_panning.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selectable_item_player.h"
#include "editing/selected_container.h"
#include "foundation/audio/vibration_manager.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle_part.h"
#include "weapons/weapon.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectionBox);

namespace {
void SelectionHaptic() {
  if (VibrationManager* v = VibrationManager::Current()) v->TriggerSelectionImpact();
}

void ShowHighlight(const SelectableItem* item, bool shown) {
  if (item && item->selectedImage) item->selectedImage->SetActive(shown);
}

// The connected group of a vehicle part; empty for anything else.
const std::vector<Ref<VehiclePart>>* VehicleGroup(const SelectableItem* item) {
  // Null sends the caller down the path for ordinary items, so a part with no group is highlighted
  // alone. The pointer refers to the part's own list and must not be kept.
  auto* part = item->GetComponent<VehiclePart>();
  return part && !part->currentObject.empty() ? &part->currentObject.items() : nullptr;
}
}  // namespace

SceneObjectsContainer* SelectionBox::Registry() const {
  return sceneObjectsContainer ? sceneObjectsContainer.Get() : SceneObjectsContainer::obj();
}

void SelectionBox::OnEnable() {
  SelectionHaptic();
  if (_cameraPanning) _cameraPanning->SetEnabled(false);
  // The old selection is dismissed before the box's own list and count are reset, so each opening
  // starts from nothing.
  SelectedContainer::OnDeselectItems.Invoke();
  cam = Camera::main();
  _objectsEntered = 0;
  _objectsList.clear();
  if (SceneObjectsContainer* registry = Registry()) registry->SetSelectedObject(nullptr);
  if (_bottomLeftPanel) {
    _bottomLeftPanel->UpdateUI();
    _bottomLeftPanel->DisableAllButtons();
  }
  activSelectionBox = false;
}

void SelectionBox::OnDisable() {
  if (_cameraPanning) _cameraPanning->SetEnabled(true);
  if (_objectsEntered > 0 && _bottomLeftPanel) _bottomLeftPanel->OpenPanel();
}

bool SelectionBox::Contains(const GameObject* obj) const {
  return std::any_of(_objectsList.begin(), _objectsList.end(),
                     [obj](const Ref<GameObject>& o) { return o.Get() == obj; });
}

void SelectionBox::SelectUnits() {
  SceneObjectsContainer* registry = Registry();
  Camera* camera = cam ? cam.Get() : Camera::main();
  if (!registry || !camera) return;
  std::vector<SelectableItem*> candidates = registry->GetComponentsInChildren<SelectableItem>();
  for (SelectableItem* item : candidates) {
    // Set even when the item lies outside the rectangle; an empty registry leaves it false.
    activSelectionBox = true;
    // A character's root stays on its body's centre, so every item counts by its own position.
    Vec3 point = item->transform()->position();
    Vec3 screen = camera->WorldToScreenPoint(point);
    bool inside = rect.Contains({screen.x, screen.y});
    // Membership is tested so that an item staying inside is added once. With x from 100 to 200,
    // an item at x 120 is taken in on the first pass, ignored on the next, and released once the
    // left edge moves to 130.
    bool taken = Contains(item->gameObject());
    if (inside && !taken) TakeIn(item);
    else if (!inside && taken) Release(item);
  }
}

void SelectionBox::TakeIn(SelectableItem* item) {
  // A weapon with a Player is skipped before anything is counted or listed, so it is looked at
  // again on the next pass.
  if (auto* weapon = item->GetComponent<Weapon>(); weapon && weapon->Player) return;
  if (auto* player = dynamic_cast<SelectableItemPlayer*>(item)) {
    player->SelectPlayer();
  } else if (const auto* group = VehicleGroup(item)) {
    for (const Ref<VehiclePart>& member : *group) {
      if (!member) continue;
      // The part itself joins below as a drag target.
      if (member->gameObject() != item->gameObject()) SelectedContainer::OnAddInList2.Invoke(member->gameObject());
      ShowHighlight(member->GetComponent<SelectableItem>(), true);
    }
  } else {
    ShowHighlight(item, true);
  }
  // Raised after the rest of a vehicle group has joined, because this event also chooses the
  // button set and should see the whole group.
  SelectedContainer::OnAddInList.Invoke(item->gameObject());
  SelectionHaptic();
  _objectsList.emplace_back(item->gameObject());
  ++_objectsEntered;
}

// Call only for an item that TakeIn has listed; otherwise the count no longer matches the list.
void SelectionBox::Release(SelectableItem* item) {
  --_objectsEntered;
  if (auto* player = dynamic_cast<SelectableItemPlayer*>(item)) {
    player->DeselectPlayer();
  } else if (const auto* group = VehicleGroup(item)) {
    for (const Ref<VehiclePart>& member : *group)
      if (member) ShowHighlight(member->GetComponent<SelectableItem>(), false);
  } else {
    ShowHighlight(item, false);
  }
  if (_selectedContainer) _selectedContainer->RemoveFromList(item->gameObject());
  GameObject* g = item->gameObject();
  std::erase_if(_objectsList, [g](const Ref<GameObject>& o) { return o.Get() == g; });
}

}  // namespace game
