// End to end: the real game binary, headless, driven by an input script from the main menu into the
// sandbox; a character picks up an automatic rifle dropped at its hand and wounds another character on
// auto-attack.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/sandbox_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(EndToEnd, ACharacterPicksUpARifleAndWoundsAnotherOnAutoAttack) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = JourneyScript("armed_auto_attack.txt");
  ASSERT_TRUE(fs::exists(script)) << script;
  SandboxRun run("e2e_armed_auto_attack");
  ASSERT_EQ(run.Play(exe, script, 960), 0) << "see " << run.Log();
  std::optional<nlohmann::json> dumped = run.State();
  ASSERT_TRUE(dumped) << run.Dump();
  ASSERT_TRUE(dumped->contains("weapons")) << run.Dump();
  const nlohmann::json& characters = (*dumped)["weapons"]["characters"];
  ASSERT_EQ(characters.size(), 2u) << characters.dump();
  const nlohmann::json& armed = characters[0];
  const nlohmann::json& other = characters[1];
  EXPECT_EQ(armed["held"], "AutomaticRifle(Clone)") << characters.dump();
  EXPECT_TRUE(armed["autoAttack"].get<bool>());
  EXPECT_EQ(armed["health"].get<float>(), 100.f) << "its own shots pass it by";
  EXPECT_TRUE(other["held"].is_null());
  EXPECT_LT(other["health"].get<float>(), 100.f) << "the rifle wounded the other character";
}

}  // namespace
}  // namespace game::test
