// InteractiveTutorial: the scene's tutorial. Dragging of scene objects and box selection are off while
// it is in progress. A grenade's blast completes its grenade step.
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/tutorial/tutorial_progress.h"
#include "platform/core/ref.h"

namespace game {

class CameraPanning;

enum class TutorialState { Paused = 0, InProgress = 1 };

class InteractiveTutorial : public TutorialProgress {
 public:
  TutorialState currentState = TutorialState::Paused;
  // Set by a grenade's blast during a run; never cleared.
  bool granadeexploded = false;
  // The camera the tutorial steers.
  Ref<CameraPanning> cameraPanning;
  // Progress checks run so far.
  int progressChecks = 0;

  bool IsTutorialInProgress() const override { return currentState == TutorialState::InProgress; }
  // The scene's tutorial once it woke, or nullptr.
  static InteractiveTutorial* Current() { return dynamic_cast<InteractiveTutorial*>(TutorialProgress::Current()); }

  // The progress check of the current task. First version: it counts the checks; the task steps
  // (one of which waits for granadeexploded) read them.
  void CheckForTaskProgress();
  void StopFollowing() override;
  void OnGrenadeExploded() override;

  template <class V> void Visit(V& v) {
    v("currentState", currentState);
    v("cameraPanning", cameraPanning);
  }
};

}  // namespace game
