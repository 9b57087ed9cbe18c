/*
 * Turns a press on a team button into a multi-selection of that team. The scene registry's team
 * lists drive both halves: UpdateUI reads them to show or hide the buttons, and SelectTeamObjects
 * walks one of them, announcing each member through SelectedContainer::OnAddInList. The references
 * are looked up before each use, so a container that appears after Start is still found.
 */
#include "editing/team_panel.h"

#include "characters/balance_hip.h"
#include "characters/hip_collider.h"
#include "editing/bottom_left_panel.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "foundation/audio/vibration_manager.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TeamPanel);

void TeamPanel::Start() {
  // The lambdas hold a Ref rather than a bare this, so a press after the panel is destroyed does
  // nothing.
  Ref<TeamPanel> self = this;
  auto bind = [self](const Ref<Button>& button, Player::Team team) {
    if (button)
      button->onClick.Add([self, team] {
        if (self) self->SelectTeamObjects(team);
      });
  };
  bind(redTeamButton, Player::Team::Red);
  bind(yellowTeamButton, Player::Team::Yellow);
  bind(greenTeamButton, Player::Team::Green);
  BottomLeftPanel::OnSetTeam.Add(this, &TeamPanel::UpdateUI);
  // Sets the buttons at once for teams filled before this panel began listening.
  UpdateUI();
}

void TeamPanel::OnDestroy() { BottomLeftPanel::OnSetTeam.Remove(this, &TeamPanel::UpdateUI); }

void TeamPanel::LookUpReferences() {
  if (!selectedContainer) selectedContainer = FindObjectOfType<SelectedContainer>(true);
  if (!sceneObjectsContainer) sceneObjectsContainer = FindObjectOfType<SceneObjectsContainer>(true);
  if (!_bottomLeftPanel) _bottomLeftPanel = FindObjectOfType<BottomLeftPanel>(true);
}

void TeamPanel::UpdateUI() {
  LookUpReferences();
  SceneObjectsContainer* registry = sceneObjectsContainer.Get();
  auto show = [registry](const Ref<Button>& button, Player::Team team) {
    if (!button) return;
    const std::vector<Ref<GameObject>>* list = registry ? registry->TeamList(team) : nullptr;
    // A missing registry or a team without a list hides the button, just as an empty list does.
    button->gameObject()->SetActive(list && !list->empty());
  };
  show(redTeamButton, Player::Team::Red);
  show(yellowTeamButton, Player::Team::Yellow);
  show(greenTeamButton, Player::Team::Green);
}

void TeamPanel::ClearNull() {
  SceneObjectsContainer* registry = sceneObjectsContainer.Get();
  if (!registry) return;
  for (auto* list : {&registry->yellowTeamObjects, &registry->greenTeamObjects, &registry->redTeamObjects})
    std::erase_if(*list, [](const Ref<GameObject>& g) { return !g; });
}

void TeamPanel::SelectTeamObjects(Player::Team team) {
  LookUpReferences();
  ClearNull();
  SceneObjectsContainer* registry = sceneObjectsContainer.Get();
  if (!registry || !registry->TeamList(team)) return;
  // Clears the old selection before the first member is announced, so that the two don't mix.
  if (selectedContainer) selectedContainer->DeselectObjects();
  // The list is fetched and measured anew on each pass, because the listeners of OnAddInList run
  // inside the loop. An index stays usable if they change the list, where an iterator might not.
  for (size_t i = 0; i < registry->TeamList(team)->size(); ++i) {
    GameObject* member = (*registry->TeamList(team))[i].Get();
    if (!member) continue;
    auto* item = member->GetComponent<SelectableItem>();
    if (item && item->selectedImage) {
      if (auto* player = member->GetComponent<Player>()) {
        // A player's body is marked hip by hip, each on its own collider's image; other objects
        // skip this step.
        for (const Ref<BalanceHip>& hip : player->hips) {
          HipCollider* surface = hip ? hip->hipCollider.Get() : nullptr;
          if (surface && surface->selectedImage) surface->selectedImage->SetActive(true);
        }
      }
    }
    SelectedContainer::OnAddInList.Invoke(member);
  }
  if (_bottomLeftPanel) _bottomLeftPanel->OpenPanel();
  if (VibrationManager* vibration = VibrationManager::Current()) vibration->TriggerSelectionImpact();
}

}  // namespace game
