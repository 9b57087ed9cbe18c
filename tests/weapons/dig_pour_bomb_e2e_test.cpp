// End to end: the real game binary, headless, driven by an input script from the main menu into the
// desert's sandbox; the effects row digs the ground, pours water and drops the atomic bomb, which
// clears every liquid.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/sandbox_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(EndToEnd, TheDiggerDigsTheWaterPoursAndTheBombClearsIt) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = JourneyScript("dig_pour_bomb.txt");
  ASSERT_TRUE(fs::exists(script)) << script;
  SandboxRun run("e2e_dig_pour_bomb");
  ASSERT_EQ(run.Play(exe, script, 1000), 0) << "see " << run.Log();
  std::optional<nlohmann::json> dumped = run.State();
  ASSERT_TRUE(dumped) << run.Dump();
  ASSERT_TRUE(dumped->contains("environment")) << run.Dump();
  const nlohmann::json& section = (*dumped)["environment"];
  ASSERT_EQ(section["meshes"].size(), 1u) << section.dump();
  EXPECT_GE(section["meshes"][0]["digs"].get<int>(), 2) << section.dump();
  const nlohmann::json& water = section["pools"]["water"];
  EXPECT_GT(water["cursor"].get<int>(), 0) << "water was poured: " << section.dump();
  EXPECT_EQ(water["active"], 0) << "the bomb cleared it: " << section.dump();
}

}  // namespace
}  // namespace game::test
