// End to end: the real game binary, headless, driven by an input script from the main menu into the
// sandbox; a grenade lit from the action bar sets off the barrel beside a character, which is wounded
// and set on fire.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/sandbox_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(EndToEnd, AGrenadeSetsOffTheBarrelBesideACharacter) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = JourneyScript("grenade_chain.txt");
  ASSERT_TRUE(fs::exists(script)) << script;
  SandboxRun run("e2e_grenade_chain");
  ASSERT_EQ(run.Play(exe, script, 760), 0) << "see " << run.Log();
  std::optional<nlohmann::json> dumped = run.State();
  ASSERT_TRUE(dumped) << run.Dump();
  ASSERT_TRUE(dumped->contains("explosives")) << run.Dump();
  const nlohmann::json& section = (*dumped)["explosives"];
  EXPECT_EQ(section["explosions"], 2) << "the grenade, then the barrel by chain: " << section.dump();
  ASSERT_EQ(section["characters"].size(), 1u) << section.dump();
  const nlohmann::json& character = section["characters"][0];
  EXPECT_LT(character["health"].get<float>(), 100.f);
  EXPECT_TRUE(character["burning"].get<bool>());
}

}  // namespace
}  // namespace game::test
