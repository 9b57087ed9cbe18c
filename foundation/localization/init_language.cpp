/*
 * Settles the language before the next scene opens. ChooseLanguage stores a mapped device language
 * only when no preference exists, then lets LocalizationSystem read the preference back, so first
 * and later runs take the same path.
 */
#include "foundation/localization/init_language.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"
#include "platform/services/device_info.h"
#include "platform/storage/preferences.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InitLanguage);

LocalizationSystem::Language InitLanguage::LanguageOf(SystemLanguage systemLanguage) {
  using L = LocalizationSystem::Language;
  switch (systemLanguage) {
    case SystemLanguage::Arabic: return L::Arabic;
    case SystemLanguage::French: return L::French;
    case SystemLanguage::German: return L::German;
    case SystemLanguage::Japanese: return L::Japanese;
    case SystemLanguage::Portuguese: return L::Portuguese;
    case SystemLanguage::Spanish: return L::Spanish;
    case SystemLanguage::Vietnamese: return L::Vietnam;
    case SystemLanguage::ChineseSimplified: return L::ChineseSimplified;
    case SystemLanguage::ChineseTraditional: return L::ChineseTraditional;
    // Russian, Korean and other languages that the game has but this switch lacks also end here.
    default: return L::English;
  }
}

void InitLanguage::ChooseLanguage() {
  const char* key = LocalizationSystem::LanguageSave;
  // Tests for the key itself, because a stored 0 means English and would look like a missing
  // value.
  if (!Preferences::HasKey(key)) {
    Preferences::SetInt(key, static_cast<int>(LanguageOf(DeviceInfo::GetSystemLanguage())));
    Preferences::Save();
  }
  Log::Debug("System Lamguage", Preferences::GetInt(key, 0));
  LocalizationSystem::SetCurrentLanguage();
}

void InitLanguage::Start() {
  ChooseLanguage();
  // Loaded last, so the language is already current when the scene is requested.
  SceneManager::LoadScene(1);
}

}  // namespace game
