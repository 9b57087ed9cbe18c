// Input scripts: timed pointer and key events replayed into the running game through Input::PushEvent,
// the path real input takes. The format is in docs/input-scripts.md.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace engine {

enum class ScriptOp { Button, Move, Wheel, Key, WaitFrames, WaitSeconds, AtFrame, AtSeconds };

// One primitive step; compound commands (tap, drag, key) expand into several.
struct ScriptStep {
  ScriptOp op = ScriptOp::WaitFrames;
  int button = 0;     // Button: 0 left, 1 right
  bool down = false;  // Button, Key
  Vec2 position;      // Button, Move: reference pixels (1920×1080, origin bottom-left, y up)
  float value = 0;    // Wheel notches, wait/at seconds or frames
  KeyCode key = KeyCode::None;
  int line = 0;  // source line, for log lines
};

class InputScript {
 public:
  static constexpr Vec2 kReferenceSize{1920, 1080};
  // Limits: longer waits and drags, and larger files, are refused as bad lines (files: not loaded).
  static constexpr int kMaxFrames = 1'000'000;   // wait, at, @
  static constexpr float kMaxSeconds = 100'000;  // wait, at, @ in seconds
  static constexpr int kMaxDragFrames = 10'000;  // each drag frame is a step
  static constexpr size_t kMaxFileBytes = size_t{4} << 20;

  // Parses a script; each bad line is logged with its line number and skipped.
  static InputScript Parse(std::string_view text, std::string_view sourceName = "script");
  // Reads and parses a file; nullopt (and a log line) when it is missing, unreadable, not a regular file
  // (a folder, a FIFO) or above kMaxFileBytes.
  static std::optional<InputScript> Load(const std::string& file);

  const std::vector<ScriptStep>& steps() const { return steps_; }
  // Number of lines that were skipped as bad.
  int errorCount() const { return errors_; }

 private:
  std::vector<ScriptStep> steps_;
  int errors_ = 0;
};

// Replays one script at a time, from the input phase of the frame after Start.
class InputScriptPlayer {
 public:
  static void Start(InputScript script);
  // Loads and starts a script file; false when it cannot be read.
  static bool StartFile(const std::string& file);
  static void Stop();
  static bool IsPlaying();
  // Reference pixels to screen pixels of the current window (each axis scaled on its own).
  static Vec2 ToScreen(Vec2 reference);
};

}  // namespace engine
