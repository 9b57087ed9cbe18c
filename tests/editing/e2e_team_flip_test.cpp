// End to end: the real game binary, headless, driven by an input script from the main menu into the
// sandbox; three characters from the catalogue are box-selected, put into the red team, flipped and
// locked.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/sandbox_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

TEST(EndToEnd, BoxSelectedCharactersJoinTheRedTeamFlipAndLock) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = JourneyScript("team_flip_box_select.txt");
  ASSERT_TRUE(fs::exists(script)) << script;
  SandboxRun run("e2e_team_flip");
  ASSERT_EQ(run.Play(exe, script, 760), 0) << "see " << run.Log();
  std::optional<nlohmann::json> dumped = run.State();
  ASSERT_TRUE(dumped) << run.Dump();
  const nlohmann::json& state = *dumped;
  EXPECT_EQ(state.value("scene", -1), 2);
  ASSERT_TRUE(state.contains("teams")) << run.Dump();
  const nlohmann::json& teams = state["teams"];
  ASSERT_EQ(teams["characters"].size(), 3u) << teams.dump();
  for (const nlohmann::json& character : teams["characters"]) {
    EXPECT_EQ(character["team"], 1) << character.dump();
    EXPECT_TRUE(character["isFlipped"].get<bool>()) << character.dump();
    EXPECT_TRUE(character["locked"].get<bool>()) << character.dump();
    EXPECT_TRUE(character["lockIcon"].get<bool>()) << character.dump();
  }
  EXPECT_EQ(teams["red"].size(), 3u) << teams.dump();
  EXPECT_TRUE(teams["green"].empty());
  EXPECT_TRUE(teams["yellow"].empty());
  // The crash reporter was started at launch: its log opens with the start record.
  std::ifstream crashLog(run.dir / "data" / "crash.log");
  std::string first;
  ASSERT_TRUE(std::getline(crashLog, first)) << "no crash log in " << run.dir;
  EXPECT_NE(first.find("\"kind\":\"start\""), std::string::npos) << first;
}

}  // namespace
}  // namespace game::test
