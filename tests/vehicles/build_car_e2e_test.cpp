// End to end: the real game binary, headless, driven by an input script from the main menu: a car
// built in build mode from a frame, two wheels and a motor is one group under one container, and
// Activate starts its engine and drives it off to the right.
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/sandbox_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Where the container stands when the car has just been built (the first wheel's snap makes it).
constexpr float kBuiltAtX = 0.5f;

TEST(EndToEnd, ACarBuiltInBuildModeIsOneGroupAndDrivesOffWhenActivated) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = JourneyScript("build_car.txt");
  ASSERT_TRUE(fs::exists(script)) << script;
  SandboxRun run("e2e_build_car");
  ASSERT_EQ(run.Play(exe, script, 990), 0) << "see " << run.Log();
  std::optional<nlohmann::json> dumped = run.State();
  ASSERT_TRUE(dumped) << run.Dump();

  const nlohmann::json& groups = (*dumped)["vehicles"]["groups"];
  ASSERT_EQ(groups.size(), 1u) << groups.dump();
  const nlohmann::json& car = groups[0];
  std::multiset<std::string> parts;
  for (const nlohmann::json& name : car["parts"]) parts.insert(name.get<std::string>());
  EXPECT_EQ(parts, (std::multiset<std::string>{"FrameLong(Clone)", "Wheel(Clone)", "Wheel(Clone)", "Motor(Clone)"}));
  EXPECT_TRUE(car["isCar"].get<bool>());
  EXPECT_TRUE(car["startEngine"].get<bool>());
  ASSERT_TRUE(car["container"].is_object()) << "the parts lie under one container";
  EXPECT_GT(car["container"]["position"][0].get<float>(), kBuiltAtX + 2) << "it drove off to the right";
}

}  // namespace
}  // namespace game::test
