// The user settings in the save store, each with its one default (the settings menu's).
// Every reader and writer goes through these keys.
#pragma once
#include "platform/storage/save_store.h"

namespace game::SettingsKeys {

// Volume levels 0..3 (see VolumeLevels).
inline const engine::SaveKey<float> SystemSound{"SystemSound", 2.f};
inline const engine::SaveKey<float> GameplaySound{"GameplaySound", 3.f};
inline const engine::SaveKey<float> Music{"Music", 2.f};
// Switches holding 0 or 1.
inline const engine::SaveKey<float> HealthBarWidth{"HealthBarWidth", 1.f};
inline const engine::SaveKey<float> Disappear{"Disappear", 1.f};
inline const engine::SaveKey<float> Drop{"Drop", 1.f};
inline const engine::SaveKey<float> AutoSave{"AutoSave", 0.f};
inline const engine::SaveKey<float> FriendlyFire{"FriendlyFire", 0.f};
inline const engine::SaveKey<float> CanHoortMe{"CanHoortMe", 1.f};
inline const engine::SaveKey<float> MagnifyingGlass{"MagnifyingGlass", 0.f};
inline const engine::SaveKey<float> ShowLockedIcons{"ShowLockedIcons", 1.f};
inline const engine::SaveKey<float> showNotificationPopUp{"showNotificationPopUp", 1.f};

}  // namespace game::SettingsKeys
