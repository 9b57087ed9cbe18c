// InteractiveTutorial: the scene's tutorial. Dragging of scene objects and box selection are off while
// it is in progress. A grenade's blast completes its grenade step.
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/tutorial/grenade_tutorial_step.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class CameraPanning;

enum class TutorialState { Paused = 0, InProgress = 1 };

class InteractiveTutorial : public Behaviour, public GrenadeTutorialStep {
 public:
  TutorialState currentState = TutorialState::Paused;
  // Set by a grenade's blast during a run; never cleared.
  bool granadeexploded = false;
  // The camera the tutorial steers.
  Ref<CameraPanning> cameraPanning;
  // Progress checks run so far.
  int progressChecks = 0;

  bool IsTutorialInProgress() const override { return currentState == TutorialState::InProgress; }
  // The scene's tutorial once it woke, or nullptr: a lookup that does not search the scene, for the
  // many catalogue buttons that each need it.
  static InteractiveTutorial* Current() { return current_.Get(); }

  // The progress check of the current task. First version: it counts the checks; the task steps
  // (one of which waits for granadeexploded) read them.
  void CheckForTaskProgress();
  void StopFollowing() override;
  void OnGrenadeExploded() override;

  void Awake() override;
  void OnDestroy() override {
    if (current_.Get() == this) current_.Reset();
  }

  template <class V>
  void Visit(V& v) {
    v("currentState", currentState);
    v("cameraPanning", cameraPanning);
  }

 private:
  static Ref<InteractiveTutorial> current_;
};

}  // namespace game
