/*
 * Answers text lookups from one map per language. A single table ties each Language value to its
 * column key, renderer tag and map; Init fills the maps through CsvLoader, and MapOf picks one by
 * index. SetCurrentLanguage doesn't touch the maps, so it may run before or after Init. All state
 * is static and shared.
 */
#include "foundation/localization/localization_system.h"

#include <array>
#include <vector>

#include "platform/core/engine_statics.h"
#include "platform/core/log.h"
#include "platform/storage/preferences.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using Language = LocalizationSystem::Language;

struct Column {
  std::string_view key;  // column key in the table
  std::string_view tag;  // language tag for the text renderer's glyph forms
  LocalizedMap* map;
};

// Indexed by Language.
const std::array<Column, LocalizationSystem::LanguageCount>& Columns() {
  using L = LocalizationSystem;
  // Row order must match the enumeration: Vietnam is 6, so "vt" stands at index 6. If
  // LanguageCount grows without a new row, the last entry has a null map, which Init would write
  // through.
  static const std::array<Column, L::LanguageCount> columns = {{
      {"en", "en", &L::_localisedEn},       {"ru", "ru", &L::_localisedRu},   {"cns", "zh-CN", &L::_localisedCns},
      {"cnt", "zh-TW", &L::_localisedCnt},  {"ja", "ja", &L::_localisedJa},   {"ar", "ar", &L::_localisedAr},
      {"vt", "vi", &L::_localisedVt},       {"de", "de", &L::_localisedDe},   {"fr", "fr", &L::_localisedFr},
      {"pt", "pt", &L::_localisedPt},       {"sp", "es", &L::_localisedSp},   {"than", "th", &L::_localisedThan},
      {"tur", "tr", &L::_localisedTur},     {"idn", "id", &L::_localisedIdn}, {"phl", "fil", &L::_localisedPhl},
      {"malay", "ms", &L::_localisedMalay}, {"it", "it", &L::_localisedIt},   {"hindi", "hi", &L::_localisedHindi},
      {"kor", "ko", &L::_localisedKor},
  }};
  return columns;
}

bool InRange(Language language) {
  int i = static_cast<int>(language);
  return i >= 0 && i < LocalizationSystem::LanguageCount;
}

}  // namespace

LocalizedMap* LocalizationSystem::MapOf(Language language) {
  return InRange(language) ? Columns()[static_cast<int>(language)].map : nullptr;
}

void LocalizationSystem::Init() {
  csvLoader = std::make_unique<CsvLoader>();
  // The result is not needed here: a missing table leaves empty text, which parses to empty maps.
  // IsInit is still set, so later lookups find nothing and don't load again.
  csvLoader->LoadCsv();
  std::vector<std::string_view> keys;
  for (const Column& c : Columns()) keys.push_back(c.key);
  auto maps = csvLoader->GetDictionaryValues(keys);
  // The keys were gathered in table order, so maps[i] belongs to row i.
  for (size_t i = 0; i < maps.size(); ++i) *Columns()[i].map = std::move(maps[i]);
  IsInit = true;
}

std::optional<std::string> LocalizationSystem::GetLocalizedValue(std::string_view key) {
  if (!IsInit) Init();
  LocalizedMap* map = MapOf(LanguageDefault);
  if (!map) {
    Log::Error("localisation: current language ", static_cast<int>(LanguageDefault), " is out of range; no text for '",
               key, "'");
    return std::nullopt;
  }
  auto it = map->find(key);
  if (it == map->end()) return std::nullopt;
  return it->second;
}

void LocalizationSystem::SetCurrentLanguage() {
  int stored = Preferences::GetInt(LanguageSave, 0);
  LanguageDefault = static_cast<Language>(stored);
  if (!InRange(LanguageDefault)) {
    Log::Warning("localisation: stored language ", stored, " is out of range; using English");
    // Only the current language falls back; the stored preference keeps its value.
    LanguageDefault = Language::English;
  }
  Text::SetLanguage(Columns()[static_cast<int>(LanguageDefault)].tag);
  // Raised after the language and the renderer's tag are set, so listeners that look up texts get
  // the new language. It is raised even when the language stays the same.
  LanguageChanged().Invoke(LanguageDefault);
}

const LocalizedMap& LocalizationSystem::GetDictionaryForEditor() {
  if (!IsInit) Init();
  return _localisedEn;
}

Event<LocalizationSystem::Language>& LocalizationSystem::LanguageChanged() {
  // Created on first use, so a subscriber can reach it during static initialisation. The second
  // static registers the event for engine resets just once.
  static Event<Language> event;
  [[maybe_unused]] static const bool eventReset = ResetOnEngineReset(event);
  return event;
}

}  // namespace game
