/*
 * Parses a line-based text script into a flat list of steps and plays them back as synthetic
 * input. Each line becomes input steps with waits between them, so a tap or drag needs no handling
 * of its own during playback. RunPlayer runs once per frame ahead of Input::Update and pushes
 * every step that is due, stopping at the first unfinished wait. Playback state sits in one static
 * Player, which Start replaces and Stop resets. Positions stay in reference coordinates until they
 * are pushed, when ToScreen scales them to the current screen.
 */
#include "platform/input/input_script.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/serial/text_file.h"
#include "platform/ui/ui_screen.h"

namespace engine {
namespace {
// Accepts a token only if all of it is a finite number: "12x" fails because parsing stops at the
// x, and "inf" and "nan" fail the last test.
bool ToFloat(std::string_view s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// "12" is frames (whole, up to kMaxFrames), "0.5s" is seconds (up to kMaxSeconds).
bool ToTime(std::string_view s, bool& seconds, float& out) {
  // A lone "s" leaves an empty string here, which ToFloat then rejects.
  seconds = !s.empty() && s.back() == 's';
  if (seconds) s.remove_suffix(1);
  if (!ToFloat(s, out) || out < 0) return false;
  if (seconds) return out <= InputScript::kMaxSeconds;
  return out == std::floor(out) && out <= static_cast<float>(InputScript::kMaxFrames);
}

ScriptStep Make(ScriptOp op) {
  ScriptStep s;
  s.op = op;
  return s;
}

// Translates the tokens of one line into steps appended to out. Parse reads t[0] unconditionally
// after the optional time prefix, so the caller must pass at least one token. The cursor is a
// reference owned by the caller, which lets a position carry over from one line to the next.
class LineParser {
 public:
  LineParser(std::vector<ScriptStep>& out, int line, Vec2& cursor) : out_(out), line_(line), cursor_(cursor) {}

  // Returns an error text, or empty when the line was understood.
  std::string Parse(std::vector<std::string_view> t) {
    // A time prefix becomes a step of its own ahead of the command: "@30 down 5 5" gives AtFrame
    // 30 and then the press. A prefix with nothing after it is a complete line.
    if (!t.empty() && t[0].size() > 1 && t[0][0] == '@') {
      if (!AddTime(t[0].substr(1), ScriptOp::AtFrame, ScriptOp::AtSeconds)) return "bad or too large time after @";
      t.erase(t.begin());
      if (t.empty()) return {};
    }
    std::string_view cmd = t[0];
    size_t n = t.size() - 1;
    auto args = [&](size_t want) { return n == want; };
    Vec2 a, b;
    if (cmd == "down" || cmd == "rdown") {
      if (!args(2) || !Point(t[1], t[2], a)) return "expected: " + std::string(cmd) + " X Y";
      Button(cmd == "rdown", true, a);
    } else if (cmd == "up" || cmd == "rup") {
      if (n != 0 && (!args(2) || !Point(t[1], t[2], a))) return "expected: " + std::string(cmd) + " [X Y]";
      // Without coordinates, the release happens where the last button or move step left the
      // cursor.
      Button(cmd == "rup", false, n ? a : cursor_);
    } else if (cmd == "move") {
      if (!args(2) || !Point(t[1], t[2], a)) return "expected: move X Y";
      Move(a);
    } else if (cmd == "tap" || cmd == "doubletap") {
      if (!args(2) || !Point(t[1], t[2], a)) return "expected: " + std::string(cmd) + " X Y";
      // A doubletap expands to press, wait 1, release, wait 1, press, wait 1, release. No wait
      // follows the last release, so the next line can act in the same frame.
      for (int i = cmd == "tap" ? 1 : 2; i > 0; --i) {
        Button(false, true, a);
        Wait(1);
        Button(false, false, a);
        if (i > 1) Wait(1);
      }
    } else if (cmd == "drag" || cmd == "rdrag") {
      float frames = 0;
      if (!args(5) || !Point(t[1], t[2], a) || !Point(t[3], t[4], b) || !ToFloat(t[5], frames) || frames < 1 ||
          frames != std::floor(frames) || frames > static_cast<float>(InputScript::kMaxDragFrames))
        return "expected: " + std::string(cmd) + " X0 Y0 X1 Y1 FRAMES (FRAMES from 1 to " +
               std::to_string(InputScript::kMaxDragFrames) + ")";
      bool right = cmd == "rdrag";
      Button(right, true, a);
      // Moves once per frame along a straight line and ends exactly on the target: from x = 0 to
      // 100 in 4 frames gives 25, 50, 75 and 100. The division is in floating point because frames
      // is a float. One more frame passes before the release.
      for (int i = 1; i <= static_cast<int>(frames); ++i) {
        Wait(1);
        Move(Vec2::Lerp(a, b, i / frames));
      }
      Wait(1);
      Button(right, false, b);
    } else if (cmd == "wheel") {
      float d = 0;
      if (!args(1) || !ToFloat(t[1], d)) return "expected: wheel NOTCHES";
      ScriptStep w = Make(ScriptOp::Wheel);
      w.value = d;
      Add(w);
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
      KeyCode k = args(1) ? KeyCodeFromName(t[1]) : KeyCode::None;
      if (k == KeyCode::None) return "expected: " + std::string(cmd) + " KEYNAME (unknown key?)";
      if (cmd != "keyup") Key(k, true);
      // Keeps the key held for one frame between the press and the release.
      if (cmd == "key") Wait(1);
      if (cmd != "keydown") Key(k, false);
    } else if (cmd == "wait" || cmd == "at") {
      bool isWait = cmd == "wait";
      if (!args(1) || !AddTime(t[1], isWait ? ScriptOp::WaitFrames : ScriptOp::AtFrame,
                               isWait ? ScriptOp::WaitSeconds : ScriptOp::AtSeconds))
        return "expected: " + std::string(cmd) + " FRAMES or SECONDSs (at most " +
               std::to_string(InputScript::kMaxFrames) + " frames or " +
               std::to_string(static_cast<int>(InputScript::kMaxSeconds)) + " s)";
    } else {
      return "unknown command '" + std::string(cmd) + "'";
    }
    return {};
  }

 private:
  void Add(ScriptStep s) {
    s.line = line_;
    out_.push_back(s);
  }
  void Button(bool right, bool down, Vec2 p) {
    cursor_ = p;
    ScriptStep s = Make(ScriptOp::Button);
    s.button = right ? 1 : 0;
    s.down = down;
    s.position = p;
    Add(s);
  }
  void Move(Vec2 p) {
    cursor_ = p;
    ScriptStep s = Make(ScriptOp::Move);
    s.position = p;
    Add(s);
  }
  void Key(KeyCode k, bool down) {
    ScriptStep s = Make(ScriptOp::Key);
    s.key = k;
    s.down = down;
    Add(s);
  }
  void Wait(int frames) {
    ScriptStep s = Make(ScriptOp::WaitFrames);
    s.value = static_cast<float>(frames);
    Add(s);
  }
  bool AddTime(std::string_view s, ScriptOp frames, ScriptOp seconds) {
    bool isSeconds = false;
    float v = 0;
    if (!ToTime(s, isSeconds, v)) return false;
    ScriptStep step = Make(isSeconds ? seconds : frames);
    step.value = v;
    Add(step);
    return true;
  }
  static bool Point(std::string_view x, std::string_view y, Vec2& out) {
    return ToFloat(x, out.x) && ToFloat(y, out.y);
  }

  std::vector<ScriptStep>& out_;
  int line_;
  Vec2& cursor_;
};

// Splits a line at whitespace, ignoring everything from the first '#'. The returned views point
// into the caller's text, which must outlive them.
std::vector<std::string_view> Tokens(std::string_view line) {
  if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Playback position and clocks. A negative waitFrame or waitTime means that no relative wait is in
// progress; frame counts from 0 on the first frame played.
struct Player {
  InputScript script;
  size_t next = 0;
  bool playing = false;
  bool begun = false;
  int64_t frame = 0;
  double start = 0;
  int64_t waitFrame = -1;
  double waitTime = -1;
};
Player& P() {
  static Player p;
  return p;
}

// Runs the steps due in this frame; stops at the first wait that has not elapsed.
void RunPlayer() {
  Player& p = P();
  if (!p.playing) return;
  // The clock starts on the first frame that runs, not in Start, so time spent between the two
  // does not count towards the script.
  if (!p.begun) {
    p.begun = true;
    p.start = Time::unscaledTime;
  } else {
    ++p.frame;
  }
  double elapsed = Time::unscaledTime - p.start;
  const auto& steps = p.script.steps();
  for (; p.next < steps.size(); ++p.next) {
    const ScriptStep& s = steps[p.next];
    switch (s.op) {
      case ScriptOp::Button: Input::PushMouseButton(s.button, s.down, InputScriptPlayer::ToScreen(s.position)); break;
      case ScriptOp::Move: Input::PushMouseMotion(InputScriptPlayer::ToScreen(s.position)); break;
      case ScriptOp::Wheel: Input::PushWheel(s.value); break;
      case ScriptOp::Key: Input::PushKey(s.key, s.down); break;
      case ScriptOp::WaitFrames:
        // The deadline is set once, when the step is first reached. Returning leaves next
        // unchanged, so later frames come back to this step: a wait of 1 reached in frame 5 sets
        // 6, returns, and passes in frame 6. A wait of 0 passes at once.
        if (p.waitFrame < 0) p.waitFrame = p.frame + static_cast<int64_t>(s.value);
        if (p.frame < p.waitFrame) return;
        p.waitFrame = -1;
        break;
      case ScriptOp::WaitSeconds:
        if (p.waitTime < 0) p.waitTime = elapsed + s.value;
        // The small tolerance keeps floating-point rounding from delaying the step by a whole
        // frame.
        if (elapsed + 1e-6 < p.waitTime) return;
        p.waitTime = -1;
        break;
      case ScriptOp::AtFrame:
        // Measured from the start of the script rather than from the previous step, so a frame
        // that has already passed causes no delay.
        if (p.frame < static_cast<int64_t>(s.value)) return;
        break;
      case ScriptOp::AtSeconds:
        if (elapsed + 1e-6 < s.value) return;
        break;
    }
  }
  p.playing = false;
  // The frame counter starts at 0, hence the added one.
  Log::Info("input script finished after ", p.frame + 1, " frames");
}

void EnsureInstalled() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Input::Install();
  Engine::AddSystem(EnginePhase::Input, &RunPlayer, -10);  // before Input::Update reads the queue
  Engine::OnReset().Add(&InputScriptPlayer::Stop);
}
}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
  InputScript script;
  Vec2 cursor;
  int lineNumber = 0;
  size_t pos = 0;
  // Using <= lets a last line without a newline through. For "a\nb" the lines start at 0 and 2;
  // pos then becomes 4, past the size of 3, and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    auto tokens = Tokens(line);
    if (tokens.empty()) continue;
    // Steps are collected per line and joined to the script only on success. In "@30 bogus" the
    // AtFrame step is already made when the command fails, and it is dropped with the rest of the
    // line.
    std::vector<ScriptStep> steps;
    std::string error = LineParser(steps, lineNumber, cursor).Parse(tokens);
    if (!error.empty()) {
      ++script.errors_;
      Log::Warning(sourceName, ":", lineNumber, ": ", error, "; line skipped: ", line);
      continue;
    }
    script.steps_.insert(script.steps_.end(), steps.begin(), steps.end());
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file) {
  std::string text;
  // Only a failed read makes Load return nothing; lines that cannot be parsed are logged and
  // counted, and the remaining script is still returned.
  if (const FileReadResult r = ReadWholeFile(file, text, kMaxFileBytes); r != FileReadResult::Ok) {
    Log::Error("input script '", file, "' ", Describe(r, kMaxFileBytes));
    return std::nullopt;
  }
  return Parse(text, file);
}

void InputScriptPlayer::Start(InputScript script) {
  EnsureInstalled();
  Player& p = P();
  // Resetting the whole player first drops any script in progress along with its clocks and
  // pending wait.
  p = Player{};
  p.script = std::move(script);
  p.playing = true;
}

bool InputScriptPlayer::StartFile(const std::string& file) {
  auto script = InputScript::Load(file);
  if (!script) return false;
  Start(std::move(*script));
  return true;
}

void InputScriptPlayer::Stop() { P() = Player{}; }
bool InputScriptPlayer::IsPlaying() { return P().playing; }

Vec2 InputScriptPlayer::ToScreen(Vec2 r) {
  Vec2 size = UiScreen::Size();
  return {r.x * size.x / InputScript::kReferenceSize.x, r.y * size.y / InputScript::kReferenceSize.y};
}

}  // namespace engine
