// Fills in what the vehicles need of the editing layer (vehicles/vehicle_editing.h).
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selectable_item_selection.h"
#include "editing/vehicle_selectable_item.h"
#include "vehicles/vehicle_editing.h"
#include "vehicles/vehicle_part.h"

namespace game {
namespace {

// The constant exists for its initialiser, which fills the hooks during static initialisation, so
// no call is needed to set them up.
const bool kBound = [] {
  VehicleEditing& hooks = VehicleEditing::Get();
  hooks.bindActivate = [](VehiclePart* part, bool subscribe) {
    auto* item = part->GetComponent<SelectableItem>();
    // A part without a SelectableItem has no press event to join or leave.
    if (!item) return;
    if (subscribe) item->OnPressActive.Add(part, &VehiclePart::OnActivate);
    else item->OnPressActive.Remove(part, &VehiclePart::OnActivate);
  };
  hooks.hasItem = [](const GameObject* go) { return go && go->GetComponent<SelectableItem>(); };
  hooks.highlightOf = [](const GameObject* go) -> GameObject* {
    auto* item = go ? go->GetComponent<SelectableItem>() : nullptr;
    // The result is null both without an item and with an item whose image is unset.
    return item ? item->selectedImage.Get() : nullptr;
  };
  hooks.anySelected = [] {
    SceneObjectsContainer* registry = SceneObjectsContainer::obj();
    return registry && registry->selectedObject();
  };
  hooks.hideHighlights = [] { SelectableItemSelection::HideRegisteredHighlights(); };
  hooks.showVehicleHighlights = [](GameObject* go) {
    // The object must not be null here, unlike in hasItem and highlightOf, which test it.
    if (auto* item = go->GetComponent<VehicleSelectableItem>()) item->OnSelect();
  };
  hooks.select = [](GameObject* go, std::shared_ptr<Sprite> preview, bool vehiclePicture) {
    // The preview goes unused in this case; the vehicle selection takes only the object.
    if (vehiclePicture) SelectableItemSelection::SelectWithVehiclePicture(go);
    else SelectableItemSelection::Select(go, std::move(preview), false);
  };
  return true;
}();

}  // namespace
}  // namespace game
