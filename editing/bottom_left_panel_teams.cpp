/*
 * Puts selectable items into teams and opens or closes the team chooser. Both SetTeam overloads
 * end in AssignTeam, which sets the item's team, then updates the registry's lists and the
 * collisions between mates. OnSetTeam is raised after that, so its listeners find lists and
 * collisions already updated. The chooser buttons also serve as the source of the team sprites.
 */
#include <algorithm>

#include "editing/bottom_left_panel.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"

namespace game {

namespace {
// Puts the item into the team (a character asked for its own team again leaves it) and keeps the
// registry's team lists and the collisions between team mates in step.
void AssignTeam(SelectableItem* item, Player::Team team) {
  item->SetTeam(team);
  // A character's team is read back because SetTeam may not leave it in the team asked for. Yellow
  // asked of a Yellow character gives None, so the object is taken off the lists below, not added
  // again.
  if (auto* player = item->GetComponent<Player>()) team = player->team;
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  if (!registry) return;
  GameObject* go = item->gameObject();
  if (team == Player::Team::None) {
    registry->ClearTeamsList(go);
    return;
  }
  // The pointer is taken before ClearTeamsList and used after it, so that call has to leave the
  // vector itself in place.
  std::vector<Ref<GameObject>>* list = registry->TeamList(team);
  if (!list) return;
  registry->ClearTeamsList(go);
  if (std::find(list->begin(), list->end(), Ref<GameObject>(go)) == list->end()) list->emplace_back(go);
  registry->DisableCollisionBetweenTeam(team);
}

// The chooser button of a team; nullptr for None.
Button* ChooserOf(const BottomLeftPanel& bar, Player::Team team) {
  switch (team) {
    case Player::Team::Yellow: return bar.yellowTeam.Get();
    case Player::Team::Green: return bar.greenTeam.Get();
    case Player::Team::Red: return bar.redTeam.Get();
    default: return nullptr;
  }
}
}  // namespace

void BottomLeftPanel::SetTeam(Player::Team team, GameObject* go) {
  auto* item = go ? go->GetComponent<SelectableItem>() : nullptr;
  if (!item) return;
  AssignTeam(item, team);
  // Reached only when an item was found; a null object or one without a SelectableItem raises no
  // event.
  OnSetTeam.Invoke();
}

void BottomLeftPanel::SetTeam(Player::Team team) {
  Click();
  Announce(ChooserOf(*this, team));
  if (SelectedContainer* multi = MultiSelection()) {
    // Works on a copy, so a selection that changes while teams are assigned cannot invalidate the
    // loop.
    const std::vector<Ref<SelectableItem>> members = multi->selectedObjects;
    for (const Ref<SelectableItem>& item : members)
      if (item) AssignTeam(item.Get(), team);
  } else {
    SceneObjectsContainer* registry = SceneObjectsContainer::obj();
    GameObject* go = registry ? registry->selectedObject() : nullptr;
    auto* item = go ? go->GetComponent<SelectableItem>() : nullptr;
    if (!item) return;
    AssignTeam(item, team);
  }
  // Raised once for a whole multi-selection, not once per member.
  OnSetTeam.Invoke();
}

// With a multi-selection this only opens the panel; with a single object it toggles. The toggle
// reads SetTeamEnabled after ChangeTeam, so panel and highlight follow the state the press has
// just produced.
void BottomLeftPanel::OpenCloseSetTeam() {
  if (SelectedContainer* multi = MultiSelection()) {
    for (const Ref<SelectableItem>& item : multi->selectedObjects)
      if (item) item->SetTeamEnabled = true;
    OpenTeamPanel();
    SetHighLightedButton(setTeamButton.Get());
  } else if (SceneObjectsContainer* registry = SceneObjectsContainer::obj(); registry && registry->selectedObject()) {
    if (auto* item = registry->selectedObject()->GetComponent<SelectableItem>()) {
      item->ChangeTeam();
      if (item->SetTeamEnabled) {
        SetHighLightedButton(setTeamButton.Get());
        OpenTeamPanel();
      } else {
        CloseTeamPanel();
        ResetButtonHighlight(setTeamButton.Get());
      }
    }
  }
  Click();
}

std::shared_ptr<Sprite> BottomLeftPanel::GetTeamSprite(Player::Team team) const {
  Button* chooser = ChooserOf(*this, team);
  // The sprite comes from the chooser button's first child, not from the button; a missing button,
  // child or image gives nullptr.
  Transform* child = chooser ? chooser->transform()->GetChild(0) : nullptr;
  auto* image = child ? child->GetComponent<Image>() : nullptr;
  return image ? image->sprite : nullptr;
}

}  // namespace game
