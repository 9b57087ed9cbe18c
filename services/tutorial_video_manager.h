// TutorialVideoManager: the tutorial video panel. OnCheckTutorial is the first-use signal, raised with a
// key's index in TutorialKeys::KeysList just before the key is stored (TutorialHints raises it).
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/tutorial/tutorial_hints.h"
#include "platform/core/event.h"

namespace game {

class TutorialVideoManager {
 public:
  static inline Event<int>& OnCheckTutorial = TutorialHints::OnCheckTutorial;
};

}  // namespace game
