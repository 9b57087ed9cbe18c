// The start-up scene's language step: on the first run maps the device language to a game language and
// stores it under "LanguageSave"; then makes the stored language current and opens the main menu (scene 1).
// A game started at another scene runs the same choice once before its first scene, so the texts and
// the settings menu's flag agree.
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/localization/localization_system.h"
#include "platform/core/component.h"
#include "platform/services/system_language.h"

namespace game {

class InitLanguage : public Behaviour {
 public:
  void Start() override;

  // On the first run stores the game language of the device's; then makes the stored language current.
  static void ChooseLanguage();

  // The game language for a device language; English for every language the game does not offer there.
  static LocalizationSystem::Language LanguageOf(SystemLanguage systemLanguage);
};

}  // namespace game
