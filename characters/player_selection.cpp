// Player: selection by double tap, on a body segment while the world runs and on the whole-body
// collider while it is paused.
#include "characters/player.h"
#include "editing/bottom_left_panel.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item_player.h"
#include "editing/selected_container.h"
#include "editing/top_right_panel.h"
#include "foundation/tutorial/tutorial_hints.h"
#include "foundation/tutorial/tutorial_keys.h"
#include "foundation/utils/utils.h"
#include "platform/core/time.h"

namespace game {

namespace {
constexpr float kDoubleTapSeconds = 0.9f;

void MakeSelected(SceneObjectsContainer& registry, GameObject* character) {
  registry.actualObject = character;
  registry.SetSelectedObject(character);
  registry.AddObject(character);
}
}  // namespace

void Player::StartClickTimer() {
  if (!timerCoroutine) timerCoroutine = StartRoutine(ClickTimer());
}

Routine Player::ClickTimer() {
  co_await WaitForSecondsRealtime(kDoubleTapSeconds);
  clickedOnce = false;
  timerCoroutine = {};
}

bool Player::SecondTap() {
  if (!clickedOnce) {
    clickedOnce = true;
    StartClickTimer();
    return false;
  }
  clickedOnce = false;
  return true;
}

void Player::SelectFromSegment() {
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  if (!registry || !SecondTap()) return;
  for (const Ref<GameObject>& added : registry->addedObjects) {
    if (!added) continue;
    if (auto* item = added->GetComponent<SelectableItem>(); item && item->selectedImage) item->selectedImage->SetActive(false);
    if (auto* item = added->GetComponent<SelectableItemPlayer>()) item->DeselectPlayer();
  }
  if (isMonster) TutorialHints::ShowOnce(TutorialKeys::specialPlayer);
  BottomLeftPanel* bar = registry->bottomLeftPanel.Get();
  if (bar) bar->ResetButtons();
  auto* item = GetComponent<SelectableItemPlayer>();
  if (!item) return;
  if (auto image = GetImage()) TopRightPanel::setSprite.Invoke(image);
  MakeSelected(*registry, gameObject());
  item->SelectPlayer();
  if (bar) bar->OpenPanel();
  SelectedContainer::OnDeselectItems.Invoke();
  if (actualWeapon) TutorialHints::ShowOnce(TutorialKeys::doubleTapCharacterAttack);
}

void Player::OnMouseDown() {
  if (Time::timeScale > 0 || Utils::MouseOverUI()) return;
  if (!SecondTap()) return;
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  BottomLeftPanel* bar = registry ? registry->bottomLeftPanel.Get() : nullptr;
  if (bar) bar->ResetButtons();
  TopRightPanel::setSprite.Invoke(sprite);
  if (registry) MakeSelected(*registry, gameObject());
  if (bar) bar->OpenPanel();
}

}  // namespace game
