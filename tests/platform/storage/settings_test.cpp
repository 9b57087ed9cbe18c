/*
 * Checks how Settings merges two JSON files: one in the assets folder gives the base values, and
 * one in the data folder overrides them. Each test writes the files and then calls Reload, since
 * settings are kept in memory between reads.
 */
#include "platform/storage/settings.h"

#include <gtest/gtest.h>

#include "platform/serial/resource.h"
#include "tests/platform/storage/data_folder_fixture.h"

namespace engine {
namespace {

class SettingsTest : public DataFolderTest {
 protected:
  // The base SetUp must run first, because it creates the folder under which the assets folder is
  // made.
  void SetUp() override {
    DataFolderTest::SetUp();
    previousRoot = Resources::Root();
    std::filesystem::create_directories(folder / "assets");
    Resources::SetRoot((folder / "assets").string());
  }
  void TearDown() override {
    // The root goes back before Reload, so that later reads do not look in the temporary assets
    // folder.
    Resources::SetRoot(previousRoot);
    Settings::Reload();
    DataFolderTest::TearDown();
  }
  std::string previousRoot;
};

TEST_F(SettingsTest, DataFolderOverridesAssetsKeyByKey) {
  WriteBytes("assets/Settings.json", R"({"storeUrl":"https://a.example","adUnit":"asset-unit","n":3})");
  WriteBytes("Settings.json", R"({"adUnit":"user-unit"})");
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("storeUrl", "d"), "https://a.example");
  EXPECT_EQ(Settings::GetString("adUnit", "d"), "user-unit");
  EXPECT_EQ(Settings::GetString("absent", "fallback"), "fallback");
  LogCapture log;
  // "n" is a number, so the string default is returned and one line logged.
  EXPECT_EQ(Settings::GetString("n", "text"), "text");
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SettingsTest, DamagedOverrideIsIgnoredAndKept) {
  WriteBytes("assets/Settings.json", R"({"adUnit":"asset-unit"})");
  WriteBytes("Settings.json", "not json");
  Settings::Reload();
  LogCapture log;
  EXPECT_EQ(Settings::GetString("adUnit", "d"), "asset-unit");
  EXPECT_EQ(log.lines.size(), 1u);
  // Unlike a damaged save, the override stays in place under its own name.
  EXPECT_EQ(ReadBytes("Settings.json"), "not json");
}

// A plain TEST without the fixture, so Resources::Root() is not redirected to a temporary folder.
TEST(SettingsAssetTest, ShippedSettingsFileIsAJsonObject) {
  std::ifstream in(std::filesystem::path(Resources::Root()) / Settings::kFileName);
  ASSERT_TRUE(in.good());
  // With exceptions turned off, a parse error gives a value that is not an object, so the check
  // fails instead of throwing.
  EXPECT_TRUE(Json::parse(in, nullptr, false).is_object());
}

}  // namespace
}  // namespace engine
