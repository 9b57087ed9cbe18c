// BalanceHip: the selection side of a body segment. A double tap selects the character while the
// world runs (the segments' colliders are off while paused).
#include "characters/balance_hip.h"
#include "characters/player.h"
#include "foundation/registry/scene_registry.h"
#include "foundation/utils/utils.h"
#include "platform/input/input.h"

namespace game {

void BalanceHip::OnMouseDown() {
  Player* character = player.Get();
  if (!character || Input::touchCount() == 0) return;
  if (Utils::MouseOverUI() || Input::GetTouch(0).phase != TouchPhase::Began) return;
  if (!SceneRegistry::Current()) return;
  character->SelectFromSegment();
}

void BalanceHip::OnMouseUp() {
  if (isDragging) {
    if (Player* character = player.Get()) character->ActivateBalance();
    isDragging = false;
  }
  if (timerCoroutine) StopRoutine(timerCoroutine);
  timerCoroutine = {};
  timer = 0;
}

}  // namespace game
