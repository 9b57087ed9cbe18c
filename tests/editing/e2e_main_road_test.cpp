// End to end: the real game binary, headless, driven by an input script from the main menu into the
// sandbox; the state dump at exit shows the crate spawned, dragged and selected.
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

const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& name) {
  for (const nlohmann::json& o : objects) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (const nlohmann::json* found = FindObject(o["children"], name)) return found;
  }
  return nullptr;
}

TEST(EndToEnd, MenuToSandboxSpawnDragAndDoubleTapSelectsTheCrate) {
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path script = fs::path(__FILE__).parent_path() / "e2e_main_road.txt";
  ASSERT_TRUE(fs::exists(script)) << script;
  fs::path dir = fs::temp_directory_path() / ("e2e_main_road_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path dump = dir / "dump.json";

  std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + exe.string() +
                        "' --headless --fixed-frame-time 0.02 --frames 400 --window 1280x720 --scene 1 --script '" +
                        script.string() + "' --data-dir '" + (dir / "data").string() + "' --dump-state '" +
                        dump.string() + "' > '" + (dir / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << dir / "log.txt";

  std::ifstream in(dump);
  nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << dump;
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
  EXPECT_GT(x, 6.5f);
  EXPECT_LT(x, 9.5f);
  EXPECT_NEAR(y, -1.4f, 0.3f);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game::test
