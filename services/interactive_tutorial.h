// InteractiveTutorial: the scene's tutorial. Dragging of scene objects and box selection are off while
// it is in progress.
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/tutorial/tutorial_progress.h"

namespace game {

enum class TutorialState { Paused = 0, InProgress = 1 };

class InteractiveTutorial : public TutorialProgress {
 public:
  TutorialState currentState = TutorialState::Paused;

  bool IsTutorialInProgress() const override { return currentState == TutorialState::InProgress; }
  // The scene's tutorial once it woke, or nullptr.
  static InteractiveTutorial* Current() { return dynamic_cast<InteractiveTutorial*>(TutorialProgress::Current()); }

  template <class V>
  void Visit(V& v) {
    v("currentState", currentState);
  }
};

}  // namespace game
