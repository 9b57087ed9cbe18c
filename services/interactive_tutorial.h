// InteractiveTutorial: the scene's tutorial. Dragging of scene objects and box selection are off while
// it is in progress.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/ref.h"

namespace game {

enum class TutorialState { Paused = 0, InProgress = 1 };

class InteractiveTutorial : public Behaviour {
 public:
  TutorialState currentState = TutorialState::Paused;

  bool IsTutorialInProgress() const { return currentState == TutorialState::InProgress; }
  // The scene's tutorial once it woke, or nullptr: a lookup that does not search the scene, for the
  // many catalogue buttons that each need it.
  static InteractiveTutorial* Current() { return current_.Get(); }

  void Awake() override { current_ = this; }
  void OnDestroy() override {
    if (current_.Get() == this) current_.Reset();
  }

  template <class V>
  void Visit(V& v) {
    v("currentState", currentState);
  }

 private:
  static Ref<InteractiveTutorial> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(current_);
};

}  // namespace game
