// End to end: the real game binary, headless, driven by an input script from the main menu into the
// sandbox; three characters from the catalogue are box-selected, put into the red team and flipped.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::test {
namespace {

namespace fs = std::filesystem;

// The sandbox binary beside the test binary's folder (build/tests/game_tests → build/sandbox).
fs::path SandboxBinary() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path{} : self.parent_path().parent_path() / "sandbox";
}

TEST(EndToEnd, BoxSelectedCharactersJoinTheRedTeamAndFlip) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = fs::path(__FILE__).parent_path().parent_path() / "app" / "scripts" / "team_flip_box_select.txt";
  ASSERT_TRUE(fs::exists(script)) << script;
  fs::path dir = fs::temp_directory_path() / ("e2e_team_flip_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path dump = dir / "dump.json";

  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + exe.string() +
                        "' --headless --fixed-frame-time 0.02 --frames 760 --window 1280x720 --scene 1 --script '" +
                        script.string() + "' --data-dir '" + (dir / "data").string() + "' --dump-state '" +
                        dump.string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << dir / "log.txt";

  std::ifstream in(dump);
  nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << dump;
  EXPECT_EQ(state.value("scene", -1), 2);
  ASSERT_TRUE(state.contains("teams")) << dump;
  const nlohmann::json& teams = state["teams"];
  ASSERT_EQ(teams["characters"].size(), 3u) << teams.dump();
  for (const nlohmann::json& character : teams["characters"]) {
    EXPECT_EQ(character["team"], 1) << character.dump();
    EXPECT_TRUE(character["isFlipped"].get<bool>()) << character.dump();
  }
  EXPECT_EQ(teams["red"].size(), 3u) << teams.dump();
  EXPECT_TRUE(teams["green"].empty());
  EXPECT_TRUE(teams["yellow"].empty());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game::test
