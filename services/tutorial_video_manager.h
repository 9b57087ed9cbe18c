// TutorialVideoManager: the tutorial video panel. OnCheckTutorial is the first-use signal, raised with a
// key's index in TutorialKeys::KeysList just before the key is stored.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"

namespace game {

class TutorialVideoManager {
 public:
  static inline Event<int> OnCheckTutorial;
  static inline const bool staticsReset_ = ResetOnEngineReset(OnCheckTutorial);
};

}  // namespace game
