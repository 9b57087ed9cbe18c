// Command-line options shared by players and tests.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
  // Window sides accepted by --window, in pixels (at most the largest texture side, so screen-sized
  // render targets and captures fit).
  static constexpr int kMinWindowSize = 64, kMaxWindowSize = 8192;

  bool headless = false;
  int frames = -1;           // run this many frames, then exit; -1 runs until closed
  float fixedFrameTime = 0;  // > 0: every frame advances exactly this many seconds
  std::string script;        // input script to replay
  std::string screenshot;    // PNG written at the end (or at screenshotAt)
  int screenshotAt = -1;
  std::string dumpState;  // JSON of the scene's objects at exit
  std::string dataDir;    // overrides the user's data folder
  int scene = 0;
  std::string lang;  // overrides the system language
  int windowWidth = 1280, windowHeight = 720;

  // Parses argv; on an error returns nullopt and writes the reason to error. Every option that takes a
  // value refuses an empty one (--data-dir '' would otherwise mean the user's real folder).
  static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
  // The options of the running program.
  static Options& Current();
};

}  // namespace engine
