// End to end: the real game binary, headless, driven by an input script from the main menu into the
// sandbox; the state dump at exit shows the crate spawned, dragged and selected.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/sandbox_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(EndToEnd, MenuToSandboxSpawnDragAndDoubleTapSelectsTheCrate) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = fs::path(__FILE__).parent_path() / "e2e_main_road.txt";
  ASSERT_TRUE(fs::exists(script)) << script;
  SandboxRun run("e2e_main_road");
  ASSERT_EQ(run.Play(exe, script, 400), 0) << "see " << run.Log();
  std::optional<nlohmann::json> dumped = run.State();
  ASSERT_TRUE(dumped) << run.Dump();
  const nlohmann::json& state = *dumped;
  EXPECT_EQ(state.value("scene", -1), 2);
  ASSERT_TRUE(state.contains("registry"));
  const nlohmann::json& registry = state["registry"];
  ASSERT_TRUE(registry["addedObjects"].is_array());
  ASSERT_EQ(registry["addedObjects"].size(), 1u);
  EXPECT_EQ(registry["addedObjects"][0], "Crate(Clone)");
  EXPECT_EQ(registry["actualObject"], "Crate(Clone)");
  EXPECT_EQ(registry["selectedObject"], "Crate(Clone)");

  // The second drag carried the crate to the right of where it was dropped; it rests on the ground.
  const nlohmann::json* crate = FindObject(state["objects"], "Crate(Clone)");
  ASSERT_NE(crate, nullptr);
  float x = (*crate)["transform"]["position"][0].get<float>();
  float y = (*crate)["transform"]["position"][1].get<float>();
  EXPECT_GT(x, 4.f);  // dropped near x 3.2, carried to about 5
  EXPECT_LT(x, 6.f);
  EXPECT_NEAR(y, -1.4f, 0.3f);
}

}  // namespace
}  // namespace game::test
