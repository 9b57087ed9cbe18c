/*
 * Pushes mouse, key, wheel and window events into Input and checks what each following frame
 * reports. The Push calls only queue; Frames(1) takes events from the queue and updates touches,
 * buttons, keys and axes together. The left button acts as touch 0, and the right button or Ctrl
 * adds a second finger mirrored about the point where it began. Most tests therefore alternate
 * pushes with single frames, since phases and the down and up flags last one frame.
 */
#include "platform/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/ui/ui_screen.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    Input::Install();
    UiScreen::SetSizeOverride({800, 600});
  }
  void TearDown() override {
    UiScreen::SetSizeOverride({});
    EngineTest::TearDown();
  }
  // Takes a position in this frame's touch list, not a finger id, and needs i below touchCount.
  static TouchPhase Phase(int i) { return Input::GetTouch(i).phase; }
};
}  // namespace

TEST_F(InputTest, LeftButtonIsTouchZeroThroughItsPhases) {
  Input::PushMouseButton(0, true, {100, 200});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Phase(0), TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 200));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Frames(1);
  EXPECT_EQ(Phase(0), TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));

  Input::PushMouseMotion({130, 180});
  Frames(1);
  EXPECT_EQ(Phase(0), TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -20));
  // Axes report a tenth of the pixel movement: 30 gives 3 and -20 gives -2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.f);

  Input::PushMouseButton(0, false, {130, 180});
  Frames(1);
  // An ended touch stays listed for this one frame and is gone on the next.
  EXPECT_EQ(Phase(0), TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
  Input::PushMouseButton(0, true, {10, 10});
  Input::PushMouseButton(0, false, {10, 10});
  Input::PushKey(KeyCode::Space, true);
  Frames(1);
  // The first frame stops before the release, because taking both at once would hide the press.
  // Events behind it wait too, which keeps their order.
  EXPECT_EQ(Phase(0), TouchPhase::Began);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // queued behind the release
  Frames(1);
  EXPECT_EQ(Phase(0), TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, PositionsAreYUpFromSdlWindowPixels) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 50;
  e.motion.y = 100;  // 100 px below the top of a 600 px screen
  Input::PushEvent(e);
  Frames(1);
  // SDL counts y down from the top, so 600 - 100 = 500.
  EXPECT_EQ(Input::mousePosition(), Vec2(50, 500));
}

TEST_F(InputTest, RightButtonMakesASecondFingerMirroredAboutTheFirst) {
  Input::PushMouseButton(0, true, {400, 300});
  Frames(1);
  // The mouse position at this press becomes the pivot, and both fingers start there.
  Input::PushMouseButton(1, true, {400, 300});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Phase(1), TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

  Input::PushMouseMotion({450, 320});
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(400, 300));  // frozen
  EXPECT_EQ(Phase(0), TouchPhase::Stationary);
  // Twice the pivot minus the mouse: (800 - 450, 600 - 320) = (350, 280).
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(350, 280));
  EXPECT_EQ(Phase(1), TouchPhase::Moved);
  // Measured from the pivot, where this finger began.
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vec2(-50, -20));

  Input::PushMouseButton(1, false, {450, 320});
  Frames(1);
  EXPECT_EQ(Phase(1), TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(450, 320));  // follows the mouse again
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, CtrlWithLeftButtonAlsoMakesTheSecondFinger) {
  Input::PushMouseButton(0, true, {200, 200});
  Input::PushKey(KeyCode::LeftControl, true);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  Input::PushMouseMotion({260, 200});
  Frames(1);
  // The pivot x is 200, so the mirrored x is 400 - 260 = 140.
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(140, 200));
  Input::PushKey(KeyCode::LeftControl, false);
  Frames(1);
  EXPECT_EQ(Phase(1), TouchPhase::Ended);
}

TEST_F(InputTest, RightButtonAloneEndsBothFingersAtThePivot) {
  Input::PushMouseButton(1, true, {300, 300});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  Input::PushMouseMotion({320, 300});
  // Motion and release share a frame, so the second finger must take the new mirrored position
  // before it ends.
  Input::PushMouseButton(1, false, {320, 300});
  Frames(1);
  EXPECT_EQ(Phase(0), TouchPhase::Ended);
  // The left button is not held, so the first finger ends with the second instead of going back to
  // following the mouse.
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(300, 300));
  EXPECT_EQ(Phase(1), TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).position, Vec2(280, 300));
}

TEST_F(InputTest, FocusLossCancelsTouchesAndReleasesKeys) {
  Input::PushMouseButton(0, true, {10, 10});
  Input::PushKey(KeyCode::A, true);
  Frames(1);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::PushEvent(e);
  Frames(1);
  // The touch is still listed for this frame, marked Canceled so that it can be told from a real
  // release.
  EXPECT_EQ(Phase(0), TouchPhase::Canceled);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, SecondQuickTapCountsTwo) {
  // Both presses are at the same spot and two frames, 0.04 s, apart, so the second continues the
  // count.
  for (int tap = 1; tap <= 2; ++tap) {
    Input::PushMouseButton(0, true, {500, 500});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, tap);
    Input::PushMouseButton(0, false, {500, 500});
    Frames(1);
  }
  Frames(30);  // 0.6 s later: a new first tap
  Input::PushMouseButton(0, true, {500, 500});
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, WheelAndKeysFeedAxes) {
  Input::PushWheel(2);
  Input::PushKey(KeyCode::D, true);
  Frames(1);
  // Two notches at 0.1 each.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
  // An unknown axis name reads as zero.
  EXPECT_FLOAT_EQ(Input::GetAxis("no such axis"), 0.f);
  Frames(1);
  // Wheel movement belongs to one frame, while the held key stays down and only its down flag
  // clears.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.f);
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
}

TEST_F(InputTest, ResetForgetsEverything) {
  Input::PushMouseButton(0, true, {10, 10});
  Frames(1);
  Input::PushMouseButton(0, false, {10, 10});
  // The release is still queued here. Reset must drop it with the touch, or the next frame would
  // report a button going up.
  Engine::Reset();
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}
