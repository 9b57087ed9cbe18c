// Runs the real game binary headless with an input script and reads back its state dump.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::test {

// The sandbox binary beside the test binary's folder (build/tests/game_tests → build/sandbox), or an
// empty path.
inline std::filesystem::path SandboxBinary() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : self.parent_path().parent_path() / "sandbox";
}

// The journey script of that name under tests/app/scripts/.
inline std::filesystem::path JourneyScript(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "app" / "scripts" / name;
}

// The first component of that type in an object of the state dump, or nullptr.
inline const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
  for (const nlohmann::json& c : object["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// A scratch folder per run, holding the data folder, the log and the state dump.
struct SandboxRun {
  explicit SandboxRun(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  // Kept after a failure, for its log.
  ~SandboxRun() {
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
  }

  std::filesystem::path Log() const { return dir / "log.txt"; }
  std::filesystem::path Dump() const { return dir / "dump.json"; }

  // Plays the script from the main menu for the given frames at 1280×720; the binary's exit status.
  // extraArgs go to the command line as they stand (already quoted).
  int Play(const std::filesystem::path& exe, const std::filesystem::path& script, int frames,
           const std::string& extraArgs = {}) const {
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + exe.string() +
                          "' --headless --fixed-frame-time 0.02 --frames " + std::to_string(frames) +
                          " --window 1280x720 --scene 1 --script '" + script.string() + "' --data-dir '" +
                          (dir / "data").string() + "' --dump-state '" + Dump().string() + "' " + extraArgs + " > '" +
                          Log().string() + "' 2>&1";
    return std::system(command.c_str());
  }

  // The state dump, or nullopt when it is missing or malformed.
  std::optional<nlohmann::json> State() const {
    std::ifstream in(Dump());
    nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    if (state.is_discarded()) return std::nullopt;
    return state;
  }

  std::filesystem::path dir;
};

// The first object of a dumped object tree (depth first) whose name is name, or nullptr.
inline const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& name) {
  for (const nlohmann::json& o : objects) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (const nlohmann::json* found = FindObject(o["children"], name)) return found;
  }
  return nullptr;
}

}  // namespace game::test
