// Every user text by key in the current language. The "Localize" table is parsed on the first lookup into
// one map per language; a language change only switches which map answers. Main thread only.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/game_namespace.h"
#include "foundation/localization/csv_loader.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"

namespace game {

class LocalizationSystem {
 public:
  enum class Language {
    English = 0,
    Russian = 1,
    ChineseSimplified = 2,
    ChineseTraditional = 3,
    Japanese = 4,
    Arabic = 5,
    Vietnam = 6,
    German = 7,
    French = 8,
    Portuguese = 9,
    Spanish = 10,
    Than = 11,
    Turkish = 12,
    Indonesian = 13,
    Filipino = 14,
    Malay = 15,
    Italian = 16,
    Hindi = 17,
    Korean = 18,
  };
  static constexpr int LanguageCount = 19;

  // The preference that holds the chosen language's index.
  static constexpr const char* LanguageSave = "LanguageSave";
  // The current language; a value outside the enumeration makes lookups log an error and give nothing.
  static inline Language LanguageDefault = Language::English;

  static inline LocalizedMap _localisedEn, _localisedRu, _localisedCns, _localisedCnt, _localisedJa, _localisedAr,
      _localisedVt, _localisedDe, _localisedFr, _localisedPt, _localisedSp, _localisedThan, _localisedTur,
      _localisedIdn, _localisedPhl, _localisedMalay, _localisedIt, _localisedHindi, _localisedKor;

  static inline bool IsInit = false;
  static inline std::unique_ptr<CsvLoader> csvLoader;
  static inline const bool staticsReset_ = ResetOnEngineReset(
      LanguageDefault, IsInit, csvLoader, _localisedEn, _localisedRu, _localisedCns, _localisedCnt, _localisedJa,
      _localisedAr, _localisedVt, _localisedDe, _localisedFr, _localisedPt, _localisedSp, _localisedThan, _localisedTur,
      _localisedIdn, _localisedPhl, _localisedMalay, _localisedIt, _localisedHindi, _localisedKor);

  // Text of the key in the current language; nothing when the key or the language is unknown.
  static std::optional<std::string> GetLocalizedValue(std::string_view key);
  // LanguageDefault = preference "LanguageSave" (English when absent or out of range); picks the text
  // renderer's glyph forms for it and raises LanguageChanged.
  static void SetCurrentLanguage();
  // Loads and parses the table into every language map (all nineteen in one pass).
  static void Init();
  // The English map, parsed first if needed (editor tooling).
  static const LocalizedMap& GetDictionaryForEditor();

  // Raised by SetCurrentLanguage with the new current language; texts on screen refresh from it.
  static Event<Language>& LanguageChanged();

  // The map of a language; nullptr for a value outside the enumeration.
  static LocalizedMap* MapOf(Language language);
};

}  // namespace game
