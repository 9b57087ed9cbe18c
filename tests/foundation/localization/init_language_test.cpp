/*
 * Checks how the game picks its language at start-up: a stored choice comes first, otherwise the
 * device's language is mapped to a game language and stored. RunStartup plays the whole step,
 * which also opens the menu scene, while ChooseLanguage and LanguageOf are called directly to test
 * the choice and the mapping alone. The device language, log level and current language are shared
 * by the whole program, so tests set what they depend on before each run.
 */
#include "foundation/localization/init_language.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/options.h"
#include "platform/core/scene.h"
#include "platform/storage/preferences.h"
#include "tests/platform/storage/data_folder_fixture.h"

namespace game {
namespace {

using Language = LocalizationSystem::Language;

class InitLanguageTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Kept so that TearDown can put it back; RunStartup overwrites the option for the whole
    // program.
    savedLang = Options::Current().lang;
    logLevel = Log::GetLevel();
    Log::SetLevel(LogType::Debug);
    SceneManager::Register(1, "MainMenu", [] { new GameObject("MainMenu"); });
  }
  void TearDown() override {
    Options::Current().lang = savedLang;
    Log::SetLevel(logLevel);
    DataFolderTest::TearDown();
  }
  // Runs the start-up scene's step with the device set to `deviceLanguage` (a locale or language tag).
  void RunStartup(const std::string& deviceLanguage) {
    // Set before the component is added, so the device language is in place when the step runs.
    Options::Current().lang = deviceLanguage;
    (new GameObject("Startup"))->AddComponent<InitLanguage>();
    Frames(2);
  }
  std::string savedLang;
  LogType logLevel = LogType::Info;
};

TEST_F(InitLanguageTest, FirstRunMapsTheDeviceLanguageAndOpensTheMenu) {
  struct Case {
    const char* device;
    Language expected;
  };
  // Russian and Korean devices get English although the game has both languages, just as an
  // unknown tag does. Script matters for Chinese: zh_CN and zh_TW lead to different languages.
  const Case cases[] = {
      {"ru_RU.UTF-8", Language::English},
      {"es_ES.UTF-8", Language::Spanish},
      {"de", Language::German},
      {"zh_CN", Language::ChineseSimplified},
      {"zh_TW", Language::ChineseTraditional},
      {"pt-BR", Language::Portuguese},
      {"ko_KR", Language::English},
      {"xx", Language::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // Each run stores its result, so without this the second case would read the first one's
    // choice and ignore the device.
    Preferences::DeleteKey(LocalizationSystem::LanguageSave);
    // No case expects Italian, so a run that leaves the current language alone cannot pass.
    LocalizationSystem::LanguageDefault = Language::Italian;
    LogCapture log(LogType::Debug);
    RunStartup(c.device);
    // The fallback of -1 is no language, so a key that was never written fails the check.
    EXPECT_EQ(Preferences::GetInt(LocalizationSystem::LanguageSave, -1), static_cast<int>(c.expected));
    EXPECT_EQ(LocalizationSystem::LanguageDefault, c.expected);
    // The log holds the number of the chosen language, directly after the text with no space
    // between.
    EXPECT_TRUE(log.Contains("System Lamguage" + std::to_string(static_cast<int>(c.expected))));
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
  }
}

TEST_F(InitLanguageTest, StoredChoiceWinsOverTheDevice) {
  // Korean could not come from the device table, and the device is set to Spanish, so the result
  // can only be the stored value.
  Preferences::SetInt(LocalizationSystem::LanguageSave, static_cast<int>(Language::Korean));
  RunStartup("es_ES.UTF-8");
  EXPECT_EQ(LocalizationSystem::LanguageDefault, Language::Korean);
  EXPECT_EQ(Preferences::GetInt(LocalizationSystem::LanguageSave), static_cast<int>(Language::Korean));
}

// A game started past the start-up scene (--scene 1 or 2) runs the choice alone: the stored language
// becomes current, on the first run the device's is stored, and no scene is opened.
TEST_F(InitLanguageTest, TheChoiceAloneMakesTheStoredLanguageCurrentWithoutOpeningTheMenu) {
  // Noted before the choice and compared after two frames, so a scene opened with a delay would
  // show as well.
  int scene = SceneManager::GetActiveSceneIndex();
  Preferences::SetInt(LocalizationSystem::LanguageSave, static_cast<int>(Language::Russian));
  InitLanguage::ChooseLanguage();
  EXPECT_EQ(LocalizationSystem::LanguageDefault, Language::Russian);
  // Looks up a real text to show that the lookups follow the new language, not just the variable.
  EXPECT_EQ(LocalizationSystem::GetLocalizedValue("yes"), "Да");
  // Brings back the state of a first run, so the second call has to take the device's language.
  Preferences::DeleteKey(LocalizationSystem::LanguageSave);
  Options::Current().lang = "de_DE.UTF-8";
  InitLanguage::ChooseLanguage();
  EXPECT_EQ(LocalizationSystem::LanguageDefault, Language::German);
  EXPECT_EQ(Preferences::GetInt(LocalizationSystem::LanguageSave, -1), static_cast<int>(Language::German));
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), scene);
}

TEST_F(InitLanguageTest, StoredValueOutOfRangeReadsAsEnglish) {
  // No game language has the number 25. The device is French, so English shows that a bad stored
  // value falls back to the default and does not hand the choice to the device.
  Preferences::SetInt(LocalizationSystem::LanguageSave, 25);
  RunStartup("fr_FR.UTF-8");
  EXPECT_EQ(LocalizationSystem::LanguageDefault, Language::English);
  EXPECT_EQ(LocalizationSystem::GetLocalizedValue("yes"), "Yes");
}

TEST_F(InitLanguageTest, DeviceTableMatchesEveryGameLanguage) {
  struct Case {
    SystemLanguage device;
    Language expected;
  };
  // Plain Chinese, without a script, goes to English, unlike its simplified and traditional forms.
  // Italian, Korean, Turkish and the others down to Hindi share that fallback with Unknown.
  const Case cases[] = {
      {SystemLanguage::Arabic, Language::Arabic},
      {SystemLanguage::French, Language::French},
      {SystemLanguage::German, Language::German},
      {SystemLanguage::Japanese, Language::Japanese},
      {SystemLanguage::Portuguese, Language::Portuguese},
      {SystemLanguage::Spanish, Language::Spanish},
      {SystemLanguage::Vietnamese, Language::Vietnam},
      {SystemLanguage::ChineseSimplified, Language::ChineseSimplified},
      {SystemLanguage::ChineseTraditional, Language::ChineseTraditional},
      {SystemLanguage::Russian, Language::English},
      {SystemLanguage::Chinese, Language::English},
      {SystemLanguage::Italian, Language::English},
      {SystemLanguage::Korean, Language::English},
      {SystemLanguage::Turkish, Language::English},
      {SystemLanguage::Indonesian, Language::English},
      {SystemLanguage::Thai, Language::English},
      {SystemLanguage::Hindi, Language::English},
      {SystemLanguage::Unknown, Language::English},
  };
  // The device language is printed as a number to tell which entry failed.
  for (const Case& c : cases) EXPECT_EQ(InitLanguage::LanguageOf(c.device), c.expected) << static_cast<int>(c.device);
}

}  // namespace
}  // namespace game
