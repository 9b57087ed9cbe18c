// Player: selection by double tap, on a body segment while the world runs and on the whole-body
// collider while it is paused.
#include "characters/player.h"
#include "foundation/registry/scene_registry.h"
#include "foundation/tutorial/tutorial_hints.h"
#include "foundation/tutorial/tutorial_keys.h"
#include "foundation/utils/utils.h"
#include "platform/core/time.h"

namespace game {

namespace {
constexpr float kDoubleTapSeconds = 0.9f;
}  // namespace

void Player::StartClickTimer() {
  // One timer runs at a time; its handle is cleared when it ends, which lets the next tap start
  // another.
  if (!timerCoroutine) timerCoroutine = StartRoutine(ClickTimer());
}

Routine Player::ClickTimer() {
  // Real time is used because taps also count while the world is paused and scaled time stands
  // still.
  co_await WaitForSecondsRealtime(kDoubleTapSeconds);
  clickedOnce = false;
  timerCoroutine = {};
}

// The first tap sets the flag and returns false; a tap that finds the flag still set clears it and
// returns true.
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
  SceneRegistry* registry = SceneRegistry::Current();
  // The registry is tested first, so a tap without one is not counted.
  if (!registry || !SecondTap()) return;
  registry->ClearSelectionHighlights();
  if (isMonster) TutorialHints::ShowOnce(TutorialKeys::specialPlayer);
  if (!registry->SelectCharacterFromSegment(gameObject(), GetImage())) return;
  if (actualWeapon) TutorialHints::ShowOnce(TutorialKeys::doubleTapCharacterAttack);
}

void Player::OnMouseDown() {
  if (Time::timeScale > 0 || Utils::MouseOverUI()) return;
  if (!SecondTap()) return;
  if (SceneRegistry* registry = SceneRegistry::Current()) registry->SelectCharacter(gameObject(), sprite);
}

}  // namespace game
