/*
 * Runs one fixed sequence for both kinds of selection, which differ in the picture they raise and
 * in whether highlights are handled. The registry is the shared state: its spawn history tells
 * which highlights to hide, and its actual object is what the action bar and the multi-selection
 * consult afterwards.
 */
#include "editing/selectable_item_selection.h"

#include "editing/bottom_left_panel.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selectable_item_player.h"
#include "editing/selected_container.h"
#include "editing/top_right_panel.h"
#include "editing/vehicle_selectable_item.h"

namespace game {

void SelectableItemSelection::HideRegisteredHighlights() {
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  if (!registry) return;
  // Walks a copy, so code triggered by a highlight change can alter the history without breaking
  // the loop.
  std::vector<Ref<GameObject>> entries = registry->addedObjects;
  for (const Ref<GameObject>& g : entries) {
    if (!g) continue;
    auto* item = g->GetComponent<SelectableItem>();
    if (item && item->selectedImage) item->selectedImage->SetActive(false);
    if (auto* player = dynamic_cast<SelectableItemPlayer*>(item)) player->DeselectPlayer();
  }
  HideVehicleHighlights();
}

void SelectableItemSelection::HideVehicleHighlights() {
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  if (!registry) return;
  std::vector<Ref<GameObject>> entries = registry->addedObjects;
  for (const Ref<GameObject>& g : entries)
    if (auto* vehicleItem = g ? g->GetComponent<VehicleSelectableItem>() : nullptr) vehicleItem->OnDeselect();
}

void SelectableItemSelection::Select(GameObject* go, std::shared_ptr<Sprite> preview, bool highlights) {
  // The sprite is moved out of preview, so Run must call showPicture no more than once.
  Run(go, highlights, [&preview] { TopRightPanel::setSprite.Invoke(std::move(preview)); });
}

void SelectableItemSelection::SelectWithVehiclePicture(GameObject* go) {
  Run(go, false, [] { TopRightPanel::setVehicleSprite.Invoke(); });
}

void SelectableItemSelection::Run(GameObject* go, bool highlights, const std::function<void()>& showPicture) {
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  if (!registry || !go || go->IsDestroyRequested()) return;
  if (BottomLeftPanel* bar = registry->bottomLeftPanel.Get()) bar->ResetButtons();
  if (highlights) HideRegisteredHighlights();
  showPicture();
  // Set before the two calls below, so whatever they trigger already finds the new object here.
  registry->actualObject = go;
  registry->SetSelectedObject(go);
  registry->AddObject(go);
  // The listeners above may have destroyed it.
  if (highlights && !go->IsDestroyRequested()) {
    auto* item = go->GetComponent<SelectableItem>();
    if (auto* player = dynamic_cast<SelectableItemPlayer*>(item)) player->SelectPlayer();
    else if (item && item->selectedImage) item->selectedImage->SetActive(true);
  }
  // Fetched again because the steps above may have removed the bar.
  if (BottomLeftPanel* bar = registry->bottomLeftPanel.Get()) bar->OpenPanel();
  // Comes after actualObject is set: DeselectObjects then refreshes the bar for that object, where
  // it would otherwise switch all its buttons off.
  SelectedContainer::OnDeselectItems.Invoke();
}

}  // namespace game
