/*
 * Checks how the device's language is found and that the model name is fixed. A locale string is
 * turned into a SystemLanguage by a plain function, tested with a table; GetSystemLanguage picks
 * which string to use, first the --lang option and then the environment. Those settings belong to
 * the whole process, so the fixture saves, clears and restores them.
 */
#include "platform/services/device_info.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/options.h"

namespace engine {
namespace {

TEST(SystemLanguageTest, LocalesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // Either _ or - may follow the language, letter case does not matter, and an encoding or @ part
  // is ignored. For Chinese the country picks the script, but a script named outright wins:
  // zh-Hant-CN is traditional although CN alone gives simplified.
  const Case cases[] = {
      {"ru_RU.UTF-8", SystemLanguage::Russian},
      {"es", SystemLanguage::Spanish},
      {"es_MX.utf8", SystemLanguage::Spanish},
      {"en_US", SystemLanguage::English},
      {"pt-BR", SystemLanguage::Portuguese},
      {"DE_de", SystemLanguage::German},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
      {"tlh", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

// Fixed by number because an enumerator added or moved in the middle would shift the ones after it
// without any compile error.
TEST(SystemLanguageTest, NumberingMatchesTheEngineTable) {
  EXPECT_EQ(static_cast<int>(SystemLanguage::Arabic), 1);
  EXPECT_EQ(static_cast<int>(SystemLanguage::French), 14);
  EXPECT_EQ(static_cast<int>(SystemLanguage::German), 15);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Japanese), 22);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Portuguese), 28);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Spanish), 34);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Vietnamese), 39);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
}

// Sets the locale variables and --lang for one test, restoring them afterwards.
class DeviceLanguageTest : public ::testing::Test {
 protected:
  // Clears the variables as well as saving them, so the locale of the machine running the tests
  // cannot change a result.
  void SetUp() override {
    for (const char* name : kVars) {
      const char* v = std::getenv(name);
      // An unset variable is stored as an empty string, which TearDown takes as the sign to unset
      // it again.
      saved.emplace_back(v ? v : "");
      unsetenv(name);
    }
    savedLang = Options::Current().lang;
  }
  void TearDown() override {
    // SetUp saved the values in the order of kVars, so the same index serves both lists.
    for (size_t i = 0; i < std::size(kVars); ++i) {
      if (saved[i].empty()) {
        unsetenv(kVars[i]);
      } else {
        setenv(kVars[i], saved[i].c_str(), 1);
      }
    }
    Options::Current().lang = savedLang;
  }
  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::string> saved;
  std::string savedLang;
};

TEST_F(DeviceLanguageTest, LcAllThenLcMessagesThenLang) {
  EXPECT_EQ(DeviceInfo::GetSystemLanguage(), SystemLanguage::Unknown);
  // The variables are set from weakest to strongest and none is removed, so each step shows the
  // new one winning over those already there.
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(DeviceInfo::GetSystemLanguage(), SystemLanguage::French);
  setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  EXPECT_EQ(DeviceInfo::GetSystemLanguage(), SystemLanguage::Japanese);
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(DeviceInfo::GetSystemLanguage(), SystemLanguage::Russian);
}

TEST_F(DeviceLanguageTest, LangOptionOverridesTheLocale) {
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  Options::Current().lang = "es";
  EXPECT_EQ(DeviceInfo::GetSystemLanguage(), SystemLanguage::Spanish);
  Options::Current().lang = "zh-TW";
  EXPECT_EQ(DeviceInfo::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
  // An unknown --lang gives Unknown and does not fall back to the Russian still set in LC_ALL.
  Options::Current().lang = "klingon";
  EXPECT_EQ(DeviceInfo::GetSystemLanguage(), SystemLanguage::Unknown);
}

TEST(DeviceInfoTest, ModelIsDesktop) { EXPECT_EQ(DeviceInfo::Model(), "Desktop"); }

}  // namespace
}  // namespace engine
