/*
 * Checks the input script language and its player, from parsing text to the touches, keys and axes
 * that a frame reports. InputScript::Parse turns lines into steps and logs the bad ones;
 * InputScriptPlayer then feeds the steps to Input as Frames advances time. Script coordinates are
 * in reference pixels, which the fixture's screen size halves. Record condenses a touch's life
 * into one letter per frame, so a whole gesture can be compared as a short string.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/ui_screen.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
class InputScriptTest : public EngineTest {
 protected:
  void SetUp() override { UiScreen::SetSizeOverride({960, 540}); }  // half the reference size
  void TearDown() override {
    // The override is set through a static call and would outlast the fixture, so it is cleared
    // here.
    UiScreen::SetSizeOverride({});
    EngineTest::TearDown();
  }
  // One letter per frame for touch 0: B began, M moved, S stationary, E ended, C canceled, '.' none.
  static std::string Record(int frames, int finger = 0) {
    std::string out;
    for (int f = 0; f < frames; ++f) {
      Frames(1);
      char c = '.';
      // The phase's numeric value picks the letter, so the string must keep the order of the
      // TouchPhase values. Reordering that enum would change the letters without a compile error.
      for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).fingerId == finger) c = "BMSEC"[static_cast<int>(Input::GetTouch(i).phase)];
      out += c;
    }
    return out;
  }
};
}  // namespace

TEST_F(InputScriptTest, BadLinesAreLoggedWithTheirNumberAndSkipped) {
  LogCapture log;
  InputScript s = InputScript::Parse(
      "# a comment\n"
      "tap 100 100\n"
      "jump 1 2\n"          // 3: unknown command
      "down 10\n"           // 4: missing y
      "wait -2\n"           // 5: negative
      "wait 1.5\n"          // 6: frames must be whole
      "key nosuchkey\n"     // 7
      "drag 0 0 10 10 0\n"  // 8: zero frames
      "@x tap 1 1\n"        // 9
      "wait 0.25s  # fine\n"
      "wait 1e30\n"           // 11: far beyond the frame limit (and any int)
      "at 1000001\n"          // 12
      "@1e12s tap 1 1\n"      // 13
      "drag 0 0 1 1 10001\n"  // 14: too many drag steps
      "drag 0 0 1 1 3e9\n"    // 15
      "wait 1000000\n",       // the limit itself is fine
      "test.script");
  EXPECT_EQ(s.errorCount(), 12);
  for (int line : {3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15})
    EXPECT_TRUE(log.Contains("test.script:" + std::to_string(line) + ":")) << line;
  ASSERT_EQ(s.steps().size(), 5u);  // tap = down, wait, up; then the waits
  EXPECT_EQ(s.steps()[0].op, ScriptOp::Button);
  // Steps 0 to 2 come from the tap, so index 3 is the 0.25 s wait.
  EXPECT_EQ(s.steps()[3].op, ScriptOp::WaitSeconds);
  EXPECT_FLOAT_EQ(s.steps()[3].value, 0.25f);
}

TEST_F(InputScriptTest, MissingFolderOrOversizedFileIsReported) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::string folder = std::filesystem::temp_directory_path() / ("script_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string huge = folder + "/huge.txt";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // resized.
  std::ofstream(huge) << "wait 1\n";
  // One byte over the limit is the smallest size that must be refused.
  std::filesystem::resize_file(huge, InputScript::kMaxFileBytes + 1);
  struct Case {
    std::string path;
    const char* reason;
  };
  for (const Case& c : {Case{"/nonexistent/dir/none.script", "missing"}, Case{folder, "not a regular file"},
                        Case{huge, "larger than"}}) {
    SCOPED_TRACE(c.path);
    LogCapture log(LogType::Error);
    EXPECT_FALSE(InputScriptPlayer::StartFile(c.path));
    EXPECT_TRUE(log.Contains(c.reason));
    // A failed start must leave the player idle.
    EXPECT_FALSE(InputScriptPlayer::IsPlaying());
  }
  std::filesystem::remove_all(folder);
}

TEST_F(InputScriptTest, DragReplaysFrameByFrameInScaledPixels) {
  InputScriptPlayer::Start(InputScript::Parse("wait 1\ndrag 200 100 600 100 4\nwait 2\ntap 50 50"));
  std::vector<Vec2> positions;
  std::string phases;
  for (int f = 0; f < 12; ++f) {
    // Advances a single frame, so the position read next belongs to the phase just recorded.
    phases += Record(1);
    if (Input::touchCount()) positions.push_back(Input::GetTouch(0).position);
  }
  // One waiting frame, the press, four drag steps and the release on frame 7. The wait of 2 puts
  // the tap on frame 9, which leaves one empty frame between.
  EXPECT_EQ(phases, ".BMMMME.BE..");
  ASSERT_GE(positions.size(), 2u);
  EXPECT_EQ(positions[0], Vec2(100, 50));  // reference (200, 100) on a half-size screen
  // The drag covers 400 reference pixels in 4 steps: 100 each, or 50 on this screen. After the
  // fourth step x is 100 + 4 * 50 = 300.
  EXPECT_EQ(positions[1], Vec2(150, 50));
  EXPECT_EQ(positions[4], Vec2(300, 50));
  EXPECT_FALSE(InputScriptPlayer::IsPlaying());
}

TEST_F(InputScriptTest, DoubleTapCountsTwoTaps) {
  InputScriptPlayer::Start(InputScript::Parse("doubletap 960 540"));
  std::vector<int> taps;
  for (int f = 0; f < 5; ++f) {
    Frames(1);
    // Looks at new presses only, so each tap adds one entry.
    if (Input::touchCount() && Input::GetTouch(0).phase == TouchPhase::Began)
      taps.push_back(Input::GetTouch(0).tapCount);
  }
  EXPECT_EQ(taps, (std::vector<int>{1, 2}));
}

TEST_F(InputScriptTest, RightDragMakesTwoFingers) {
  InputScriptPlayer::Start(InputScript::Parse("rdrag 960 540 1160 540 2"));
  Frames(3);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(480, 270));
  // The pivot is (480, 270) and the mouse ends at x 580, 100 to its right, so the second finger
  // lies 100 to its left.
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(380, 270));
}

TEST_F(InputScriptTest, KeysWheelAndTimedSteps) {
  InputScriptPlayer::Start(InputScript::Parse("@2 key space\nat 0.1s\nwheel -3\n"));
  // Script frames count from 0, so after two frames only 0 and 1 have run. At 0.02 s each, the
  // fifth frame is at 0.08 s and the sixth at 0.1 s.
  Frames(2);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frames(1);  // frame 2 of the script
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  Frames(1);  // 0.08 s
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.f);
  Frames(1);  // 0.1 s
  // Each wheel notch counts 0.1 on the axis.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.3f);
}

TEST_F(InputScriptTest, DownAndUpWithoutWaitStillShowBothPhases) {
  InputScriptPlayer::Start(InputScript::Parse("down 100 100\nup\n"));
  // The release is held back one frame; otherwise the press would never be seen.
  EXPECT_EQ(Record(3), "BE.");
}

TEST_F(InputScriptTest, LoadsAFile) {
  std::string path = ::testing::TempDir() + "/input_script_test.script";
  std::ofstream(path) << "tap 10 10\n";
  ASSERT_TRUE(InputScriptPlayer::StartFile(path));
  EXPECT_EQ(Record(3), "BE.");
}
