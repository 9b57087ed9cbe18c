// TutorialHints: the first-use signal of the tutorial videos. The first time a player does something,
// the video panel (a listener of OnCheckTutorial) shows its video; the key stored in the save store
// keeps it from showing again.
#pragma once
#include <string_view>

#include "foundation/game_namespace.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"

namespace game {

struct TutorialHints {
  // Raised with a key's index in TutorialKeys::KeysList just before the key is stored.
  static inline Event<int> OnCheckTutorial;
  static inline const bool staticsReset_ = ResetOnEngineReset(OnCheckTutorial);

  // Raises OnCheckTutorial for the key and stores it.
  static void Show(std::string_view key);
  // Show, unless the key is stored already.
  static void ShowOnce(std::string_view key);
};

}  // namespace game
