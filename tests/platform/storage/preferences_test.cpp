/*
 * Checks that Preferences holds changes in memory until Save, then reads them back from a file of
 * its own. SetDataFolder on the same folder stands in for a restart, because it drops the caches.
 * Bad content is planted with WriteBytes before such a restart, so the next GetInt has to parse
 * it.
 */
#include "platform/storage/preferences.h"

#include <gtest/gtest.h>

#include "tests/platform/storage/data_folder_fixture.h"

namespace engine {
namespace {

using PreferencesTest = DataFolderTest;

TEST_F(PreferencesTest, ValuesSurviveARestartOnlyOnceSaved) {
  EXPECT_FALSE(Preferences::HasKey("LanguageSave"));
  EXPECT_EQ(Preferences::GetInt("LanguageSave", 3), 3);
  Preferences::SetInt("LanguageSave", 10);
  Preferences::SetInt("Other", -1);
  EXPECT_EQ(Preferences::GetInt("LanguageSave"), 10);
  EXPECT_FALSE(OnDisk(std::string(Preferences::kFileName))) << "nothing is written before Save";
  Preferences::Save();
  EXPECT_TRUE(OnDisk(std::string(Preferences::kFileName)));
  EXPECT_FALSE(SaveStore::FileExists()) << "preferences keep to their own file";

  SaveStore::SetDataFolder(folder);  // a restart: caches dropped, files read again
  EXPECT_TRUE(Preferences::HasKey("LanguageSave"));
  EXPECT_EQ(Preferences::GetInt("LanguageSave"), 10);
  EXPECT_EQ(Preferences::GetInt("Other", 0), -1);

  Preferences::DeleteKey("Other");
  Preferences::Save();
  SaveStore::SetDataFolder(folder);
  EXPECT_FALSE(Preferences::HasKey("Other"));
  EXPECT_EQ(Preferences::GetInt("LanguageSave"), 10);
}

TEST_F(PreferencesTest, NonIntegerOrDamagedValuesGiveTheDefault) {
  // One value per way to fail: a fraction, a string, and 99999999999, which is above the int limit
  // of 2147483647. The valid "d" shows that bad neighbours do not spoil it.
  WriteBytes(std::string(Preferences::kFileName), R"({"a":1.5,"b":"x","c":99999999999,"d":4})");
  SaveStore::SetDataFolder(folder);
  LogCapture log;
  EXPECT_EQ(Preferences::GetInt("a", 7), 7);
  EXPECT_EQ(Preferences::GetInt("b", 7), 7);
  EXPECT_EQ(Preferences::GetInt("c", 7), 7);
  EXPECT_EQ(Preferences::GetInt("d", 7), 4);
  // One line each for a, b and c.
  EXPECT_EQ(log.lines.size(), 3u);

  // JSON cut off in the middle spoils the whole file, so even "d" falls back to 7.
  WriteBytes(std::string(Preferences::kFileName), "{\"d\":");
  SaveStore::SetDataFolder(folder);
  EXPECT_EQ(Preferences::GetInt("d", 7), 7);
  EXPECT_TRUE(OnDisk(std::string(Preferences::kFileName).append(".corrupt")));
}

}  // namespace
}  // namespace engine
