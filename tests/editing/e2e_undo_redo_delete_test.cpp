// End to end: the top-left Undo, Redo and Delete buttons in the running game, tapped as a player
// does; the state dump shows the registry's history and removed stack after each has acted.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/sandbox_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(EndToEnd, TopLeftUndoRedoAndDeleteActOnTheSpawnedCrates) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = fs::path(__FILE__).parent_path() / "e2e_undo_redo_delete.txt";
  ASSERT_TRUE(fs::exists(script)) << script;
  SandboxRun run("e2e_undo_redo_delete");
  ASSERT_EQ(run.Play(exe, script, 440), 0) << "see " << run.Log();
  std::optional<nlohmann::json> dumped = run.State();
  ASSERT_TRUE(dumped) << run.Dump();
  const nlohmann::json& registry = (*dumped)["registry"];
  // Two crates spawned; the second went by Undo and came back by Redo, then Delete took it: one crate
  // is left in the history, the deleted one's copy waits on the removed stack, nothing is selected.
  ASSERT_TRUE(registry["addedObjects"].is_array()) << run.Dump();
  EXPECT_EQ(registry["addedObjects"].size(), 1u) << registry.dump();
  EXPECT_EQ(registry["deletedObjects"], 1) << registry.dump();
  EXPECT_TRUE(registry["selectedObject"].is_null()) << registry.dump();
}

}  // namespace
}  // namespace game::test
