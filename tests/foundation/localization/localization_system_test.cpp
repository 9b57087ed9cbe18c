/*
 * Checks the localisation table and the lookups built on it. Two tests load the table with Init
 * and compare it across languages and with the key list in the tools folder; the others go through
 * GetLocalizedValue and LocalizedString. LanguageDefault is static state shared by the lookups, so
 * the tests steer the result by assigning it or by calling SetCurrentLanguage, which reads the
 * stored preference and raises LanguageChanged.
 */
#include "foundation/localization/localization_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "foundation/localization/localized_string.h"
#include "platform/storage/preferences.h"
#include "tests/platform/storage/data_folder_fixture.h"

namespace game {
namespace {

using Language = LocalizationSystem::Language;

class LocalizationTest : public DataFolderTest {};

TEST_F(LocalizationTest, RealTableHasEveryKeyInEveryLanguage) {
  LocalizationSystem::Init();
  const LocalizedMap& en = LocalizationSystem::GetDictionaryForEditor();
  // Guards against an empty or barely read table, with which the loops below would pass without
  // checking much.
  ASSERT_GT(en.size(), 50u);
  std::set<std::string> languageNames;
  for (int i = 0; i < LocalizationSystem::LanguageCount; ++i) {
    auto language = static_cast<Language>(i);
    const LocalizedMap* map = LocalizationSystem::MapOf(language);
    ASSERT_NE(map, nullptr);
    SCOPED_TRACE(i);
    // Equal size plus every English key found means the two key sets are identical.
    EXPECT_EQ(map->size(), en.size());
    for (const auto& [key, text] : en) {
      auto it = map->find(key);
      ASSERT_NE(it, map->end()) << key;
      EXPECT_FALSE(it->second.empty()) << key;
      EXPECT_EQ(it->second.find('"'), std::string::npos) << key;
    }
    // Each column is found in the header: the language's own name differs in every column.
    languageNames.insert(map->at("language_name"));
  }
  // The set drops duplicates, so two languages reading the same column would make it smaller than
  // LanguageCount.
  EXPECT_EQ(languageNames.size(), static_cast<size_t>(LocalizationSystem::LanguageCount));
}

TEST_F(LocalizationTest, KeyListDocumentsTheTable) {
  LocalizationSystem::Init();
  const LocalizedMap& en = LocalizationSystem::GetDictionaryForEditor();
  std::ifstream in(SANDBOX_SOURCE_DIR "/tools/localize_keys.txt");
  ASSERT_TRUE(in);
  std::set<std::string> listed;
  // The key is the text before the first space; with no space, find gives npos and substr keeps
  // the whole line.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) listed.insert(line.substr(0, line.find(' ')));
  for (const auto& [key, text] : en) EXPECT_TRUE(listed.contains(key)) << key << " is not in localize_keys.txt";
  for (const auto& key : listed) EXPECT_TRUE(en.contains(key)) << key << " is listed but not in the table";
}

TEST_F(LocalizationTest, LookupFollowsTheCurrentLanguage) {
  for (const char* key : {"saving", "game_saved", "pause_off_when_building"})
    EXPECT_TRUE(LocalizationSystem::GetLocalizedValue(key).has_value()) << key;
  EXPECT_EQ(LocalizationSystem::GetLocalizedValue("yes"), "Yes");
  LocalizationSystem::LanguageDefault = Language::German;
  EXPECT_EQ(LocalizationSystem::GetLocalizedValue("yes"), "Ja");
  EXPECT_EQ(LocalizedString("yes").value(), "Ja");
  // A missing key is nullopt here but an empty string through LocalizedString.
  EXPECT_EQ(LocalizationSystem::GetLocalizedValue("no_such_key"), std::nullopt);
  EXPECT_EQ(LocalizedString("no_such_key").value(), "");
}

TEST_F(LocalizationTest, OutOfRangeCurrentLanguageFailsLookupsWithAnError) {
  LocalizationSystem::LanguageDefault = static_cast<Language>(19);
  LogCapture log(engine::LogType::Error);
  EXPECT_EQ(LocalizationSystem::GetLocalizedValue("yes"), std::nullopt);
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(LocalizationTest, SetCurrentLanguageReadsThePreference) {
  struct Case {
    std::optional<int> stored;
    Language expected;
  };
  // Both ends are probed: 18 is accepted, while 19 and -1 fall back to English, as does a deleted
  // key.
  const Case cases[] = {
      {std::nullopt, Language::English}, {10, Language::Spanish}, {18, Language::Korean},
      {19, Language::English},           {-1, Language::English}, {0, Language::English},
  };
  std::vector<Language> raised;
  EventToken token = LocalizationSystem::LanguageChanged().Add([&](Language l) { raised.push_back(l); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-100));
    // No case expects Italian, so a call that left the language unchanged would fail.
    LocalizationSystem::LanguageDefault = Language::Italian;
    if (c.stored) Preferences::SetInt(LocalizationSystem::LanguageSave, *c.stored);
    else Preferences::DeleteKey(LocalizationSystem::LanguageSave);
    LocalizationSystem::SetCurrentLanguage();
    EXPECT_EQ(LocalizationSystem::LanguageDefault, c.expected);
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back(), c.expected);
  }
  // The handler writes to the local vector by reference, so it must be gone before the vector is.
  LocalizationSystem::LanguageChanged().Remove(token);
  EXPECT_EQ(raised.size(), std::size(cases));
}

}  // namespace
}  // namespace game
