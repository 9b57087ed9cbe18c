/*
 * A pressed language button raises a static event, and each live LocalizedSettings answers by
 * saving the index and then having the localisation system switch to it.
 */
#include "editing/settings_language.h"

#include "editing/pause_menu.h"
#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/preferences.h"
#include "platform/ui/button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LocalizedSettings);
ENGINE_REGISTER_COMPONENT(LanguageSelectButton);

void LocalizedSettings::Awake() { ChangeLanguage.Add(this, &LocalizedSettings::ChangeLanguageGame); }

void LocalizedSettings::OnDestroy() { ChangeLanguage.Remove(this, &LocalizedSettings::ChangeLanguageGame); }

void LocalizedSettings::ChangeLanguageGame(Language language) {
  // The save comes first: SetCurrentLanguage takes no argument, so the choice reaches it through
  // the stored preference.
  Preferences::SetInt(LocalizationSystem::LanguageSave, static_cast<int>(language));
  Preferences::Save();
  LocalizationSystem::SetCurrentLanguage();
}

void LanguageSelectButton::Start() {
  if (Button* b = GetComponent<Button>()) b->onClick.Add(this, &LanguageSelectButton::SetSelected);
}

void LanguageSelectButton::SetSelected() {
  if (!LocalizedSettings::ChangeLanguage.Empty()) LocalizedSettings::ChangeLanguage.Invoke(language);
  // The flag callback is optional; without one, the language still changes.
  if (PauseMenu::ChangeFlagImage) PauseMenu::ChangeFlagImage(static_cast<int>(language));
}

}  // namespace game
