// End to end: the real game binary, headless, driven by an input script from the main menu into the
// sandbox; a crate dropped onto a torch catches fire and a drum thrown high rings like metal.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/sandbox_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(EndToEnd, ACrateOnTheTorchBurnsAndAThrownDrumRingsLikeMetal) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = JourneyScript("props_burn_and_ring.txt");
  ASSERT_TRUE(fs::exists(script)) << script;
  SandboxRun run("e2e_props");
  ASSERT_EQ(run.Play(exe, script, 560), 0) << "see " << run.Log();
  std::optional<nlohmann::json> dumped = run.State();
  ASSERT_TRUE(dumped) << run.Dump();
  const nlohmann::json& objects = (*dumped)["objects"];

  const nlohmann::json* crate = FindObject(objects, "Crate(Clone)");
  ASSERT_TRUE(crate) << "the crate burnt away too soon or never came";
  const nlohmann::json* entity = FindComponent(*crate, "GameEntity");
  ASSERT_TRUE(entity);
  EXPECT_LT((*entity)["fields"]["health"].get<float>(), 30.f) << "the fire hurt the crate";
  const nlohmann::json* flames = FindObject((*crate)["children"], "Flames");
  ASSERT_TRUE(flames);
  int burning = 0;
  for (const nlohmann::json& flame : (*flames)["children"]) burning += flame.value("active", true);
  EXPECT_GT(burning, 0) << "its flames show";
  EXPECT_TRUE(FindObject((*crate)["children"], "ScorchMark(Clone)")) << "the torch scorches it";

  const nlohmann::json* drum = FindObject(objects, "Drum(Clone)");
  ASSERT_TRUE(drum);
  const nlohmann::json* sound = FindComponent(*drum, "AudioSource");
  ASSERT_TRUE(sound);
  EXPECT_EQ((*sound)["fields"].value("clip", ""), "Sounds/Impact/MetalLight");
}

}  // namespace
}  // namespace game::test
