// AutoSaveSetting: raised after the setting "AutoSave" changed (the save system re-reads it).
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"

namespace game {

struct AutoSaveSetting {
  static inline Event<> OnChanged;
  static inline const bool staticsReset_ = ResetOnEngineReset(OnChanged);
};

}  // namespace game
