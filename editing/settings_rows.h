// The twelve rows of the settings menu: the stored key (with its one default),
// the menu's slider, the caption's localisation key, the kind of slider, the
// page it stands on and what a change also does.
#pragma once
#include <array>

#include "editing/pause_menu.h"
#include "foundation/game_namespace.h"
#include "foundation/settings/settings_keys.h"

namespace game {

enum class SettingKind { Level, Switch };
enum class SettingsPage { Sound, Game };
// What a stored change does besides the button click.
enum class SettingEffect { Volumes, HealthBars, Magnifier, LockedIcons, None };

struct SettingsRow {
  const SaveKey<float>* key;
  Ref<Slider> PauseMenu::*slider;
  const char* captionKey;
  SettingKind kind;
  SettingsPage page;
  SettingEffect effect;
  float MaxValue() const { return kind == SettingKind::Level ? 3.f : 1.f; }
};

// In the order the menu reads them.
inline const std::array<SettingsRow, 12>& SettingsRows() {
  namespace K = SettingsKeys;
  using S = SettingKind;
  using P = SettingsPage;
  using E = SettingEffect;
  static const std::array<SettingsRow, 12> rows{{
      {&K::SystemSound, &PauseMenu::systemSoundSlider, "system_sound", S::Level, P::Sound, E::Volumes},
      {&K::GameplaySound, &PauseMenu::gameplaySoundSlider, "gameplay_sound", S::Level, P::Sound, E::Volumes},
      {&K::Music, &PauseMenu::musicSlider, "music", S::Level, P::Sound, E::Volumes},
      {&K::HealthBarWidth, &PauseMenu::hpBarSlider, "health_bars", S::Switch, P::Game, E::HealthBars},
      {&K::Disappear, &PauseMenu::disappearSlider, "disappear", S::Switch, P::Game, E::None},
      {&K::Drop, &PauseMenu::dropSlider, "drop_items", S::Switch, P::Game, E::None},
      {&K::AutoSave, &PauseMenu::autoSlider, "autosave", S::Switch, P::Game, E::None},
      {&K::FriendlyFire, &PauseMenu::friendlySlider, "friendly_fire", S::Switch, P::Game, E::None},
      {&K::CanHoortMe, &PauseMenu::hurtSlider, "hurt_me", S::Switch, P::Game, E::None},
      {&K::MagnifyingGlass, &PauseMenu::magnifyingSlider, "magnifier", S::Switch, P::Game, E::Magnifier},
      {&K::ShowLockedIcons, &PauseMenu::lockedSlider, "locked_icons", S::Switch, P::Game, E::LockedIcons},
      {&K::showNotificationPopUp, &PauseMenu::notificationSlider, "notifications", S::Switch, P::Sound, E::None},
  }};
  return rows;
}

}  // namespace game
