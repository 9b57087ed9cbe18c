// The sandbox's save system. This first version carries the autosave switch that the settings menu
// raises and the record of the open save slot, whose key name the liquid and dug-ground stores use;
// the save and load of scenes come with their own issue.
#pragma once
#include <optional>

#include "foundation/game_namespace.h"
#include "foundation/saving/save_game_struct.h"
#include "foundation/settings/auto_save_setting.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"

namespace game {

class SaveSystem {
 public:
  // The autosave switch: raised after the setting "AutoSave" changed (listeners
  // re-read it). The settings menu raises it as AutoSaveSetting::OnChanged.
  static inline Event<>& ChangeAutoSave = AutoSaveSetting::OnChanged;
  // The record of the slot open in the sandbox; empty while no slot is open.
  static inline std::optional<SaveGameStruct> currentSaveGame;

 private:
  static inline const bool staticsReset_ = ResetOnEngineReset(currentSaveGame);
};

}  // namespace game
