// End to end: the real game binary, headless, driven by an input script from the main menu into the
// sandbox; a pistol dragged out of the firearms tab and fired from the action bar wounds a character.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/sandbox_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(EndToEnd, APistolFromTheFirearmsTabFiresFromTheActionBar) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = JourneyScript("pistol_from_the_tab.txt");
  ASSERT_TRUE(fs::exists(script)) << script;
  SandboxRun run("e2e_pistol");
  ASSERT_EQ(run.Play(exe, script, 480), 0) << "see " << run.Log();
  std::optional<nlohmann::json> dumped = run.State();
  ASSERT_TRUE(dumped) << run.Dump();
  const nlohmann::json& objects = (*dumped)["objects"];

  ASSERT_TRUE(FindObject(objects, "Pistol(Clone)")) << "the pistol came out of the tab";
  const nlohmann::json* character = FindObject(objects, "Character(Clone)");
  ASSERT_TRUE(character);
  const nlohmann::json* player = FindComponent(*character, "Player");
  ASSERT_TRUE(player);
  EXPECT_LT((*player)["fields"]["health"].get<float>(), 100.f) << "the shot wounded the character";
}

}  // namespace
}  // namespace game::test
