#include "editing/selected_container.h"

#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selectable_item_player.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectedContainer);

void SelectedContainer::Start() {
  selectedItems = std::make_unique<SelectedItems>(this);
  registry_ = sceneObjectsContainer ? sceneObjectsContainer.Get() : SceneObjectsContainer::obj();
  if (registry_) registry_->OnSelectedObjectChanged.Add(this, &SelectedContainer::OnObjectSelected);
  OnDeselectItems.Add(this, &SelectedContainer::DeselectObjects);
}

void SelectedContainer::OnDestroy() {
  if (registry_) registry_->OnSelectedObjectChanged.Remove(this, &SelectedContainer::OnObjectSelected);
  OnDeselectItems.Remove(this, &SelectedContainer::DeselectObjects);
}

void SelectedContainer::ClearNull() {
  std::erase_if(selectedObjects, [](const Ref<SelectableItem>& i) { return !i; });
  std::erase_if(selected, [](const Ref<GameObject>& g) { return !g; });
}

void SelectedContainer::DeselectObjects() {
  if (selectedObjects.empty()) return;
  for (const Ref<SelectableItem>& item : selectedObjects) {
    if (!item) continue;
    if (auto* player = dynamic_cast<SelectableItemPlayer*>(item.Get()))
      player->DeselectPlayer();
    else if (item->selectedImage)
      item->selectedImage->SetActive(false);
  }
  if (selectedItems) selectedItems->OnEndDrag();
  selectedObjects.clear();
  selected.clear();
}

}  // namespace game
