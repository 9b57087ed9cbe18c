// SceneObjectsContainer: selecting a character by a double tap (the registry side of Player's
// selection).
#include "editing/bottom_left_panel.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selectable_item_player.h"
#include "editing/selected_container.h"
#include "editing/top_right_panel.h"

namespace game {

// The actual object is set before the selection, so listeners to the selection change already see
// the new one. AddObject leaves a character already in the history at its place.
void SceneObjectsContainer::MakeSelected(GameObject* character) {
  actualObject = character;
  SetSelectedObject(character);
  AddObject(character);
}

// Switches off the visuals only; the selected and actual objects stay set and no event is raised.
void SceneObjectsContainer::ClearSelectionHighlights() {
  for (const Ref<GameObject>& added : addedObjects) {
    if (!added) continue;
    if (auto* item = added->GetComponent<SelectableItem>(); item && item->selectedImage)
      item->selectedImage->SetActive(false);
    if (auto* item = added->GetComponent<SelectableItemPlayer>()) item->DeselectPlayer();
  }
}

bool SceneObjectsContainer::SelectCharacterFromSegment(GameObject* character, std::shared_ptr<Sprite> image) {
  BottomLeftPanel* bar = bottomLeftPanel.Get();
  if (bar) bar->ResetButtons();
  // The bar's buttons have been reset by now, even if this returns false. A null image keeps the
  // present preview.
  auto* item = character ? character->GetComponent<SelectableItemPlayer>() : nullptr;
  if (!item) return false;
  if (image) TopRightPanel::setSprite.Invoke(image);
  MakeSelected(character);
  item->SelectPlayer();
  if (bar) bar->OpenPanel();
  SelectedContainer::OnDeselectItems.Invoke();
  return true;
}

// Unlike the segment variant, passes on a null image too, and neither calls SelectPlayer nor
// raises OnDeselectItems.
void SceneObjectsContainer::SelectCharacter(GameObject* character, std::shared_ptr<Sprite> image) {
  BottomLeftPanel* bar = bottomLeftPanel.Get();
  if (bar) bar->ResetButtons();
  TopRightPanel::setSprite.Invoke(image);
  MakeSelected(character);
  if (bar) bar->OpenPanel();
}

}  // namespace game
