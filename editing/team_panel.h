// TeamPanel: a row of three buttons, one per team, each shown while its team has members; pressing one
// selects every member of that team at once.
#pragma once
#include "characters/player.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace game {

class BottomLeftPanel;
class SceneObjectsContainer;
class SelectedContainer;

class TeamPanel : public Behaviour {
 public:
  Ref<Button> redTeamButton;
  Ref<Button> yellowTeamButton;
  Ref<Button> greenTeamButton;
  // Looked up in the scene (inactive objects included) when missing.
  Ref<SelectedContainer> selectedContainer;
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  Ref<BottomLeftPanel> _bottomLeftPanel;

  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("redTeamButton", redTeamButton);
    v("yellowTeamButton", yellowTeamButton);
    v("greenTeamButton", greenTeamButton);
    v("selectedContainer", selectedContainer);
    v("sceneObjectsContainer", sceneObjectsContainer);
    v("_bottomLeftPanel", _bottomLeftPanel);
  }

 private:
  // Listener of BottomLeftPanel::OnSetTeam: each button shown exactly while its team has members.
  void UpdateUI();
  // Replaces the multi-selection with every member of the team and opens the action bar.
  void SelectTeamObjects(Player::Team team);
  // Drops destroyed members from the yellow, green and red lists.
  void ClearNull();
  void LookUpReferences();
};

}  // namespace game
