// InteractiveTutorial: the scene's tutorial. Dragging of scene objects and box selection are off while
// it is in progress.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

enum class TutorialState { Paused = 0, InProgress = 1 };

class InteractiveTutorial : public Behaviour {
 public:
  TutorialState currentState = TutorialState::Paused;

  bool IsTutorialInProgress() const { return currentState == TutorialState::InProgress; }

  template <class V>
  void Visit(V& v) {
    v("currentState", currentState);
  }
};

}  // namespace game
