// The sandbox's save system. This first version carries only the autosave
// switch that the settings menu raises; the save and load of scenes come with
// their own issue.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"

namespace game {

class SaveSystem {
 public:
  // The autosave switch: raised after the setting "AutoSave" changed (listeners
  // re-read it).
  static inline Event<> ChangeAutoSave;
  static inline const bool staticsReset_ = ResetOnEngineReset(ChangeAutoSave);
};

}  // namespace game
