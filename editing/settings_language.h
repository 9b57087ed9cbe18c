// The language choice of the settings menu: LocalizedSettings stores and
// applies a chosen language (every enabled localised text then rewrites
// itself), and one LanguageSelectButton per language raises it.
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/localization/localization_system.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"

namespace game {

class LocalizedSettings : public Behaviour {
 public:
  using Language = LocalizationSystem::Language;

  // Raised by the language buttons; every live LocalizedSettings listens.
  static inline Event<Language> ChangeLanguage;
  static inline const bool staticsReset_ = ResetOnEngineReset(ChangeLanguage);

  // Stores the index in the preference "LanguageSave" and makes it the current
  // language, which raises LocalizationSystem::LanguageChanged for the texts on
  // screen.
  void ChangeLanguageGame(Language language);

  void Awake() override;
  void OnDestroy() override;
};

class LanguageSelectButton : public Behaviour {
 public:
  LocalizationSystem::Language language = LocalizationSystem::Language::English;

  // Raises LocalizedSettings::ChangeLanguage, then PauseMenu::ChangeFlagImage,
  // with this language.
  void SetSelected();

  // Binds the Button on this object, when there is one.
  void Start() override;

  template <class V> void Visit(V& v) { v("language", language); }
};

}  // namespace game
