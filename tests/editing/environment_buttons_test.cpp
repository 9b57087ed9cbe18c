// A world button whose child "Button" plays the owner's animation when clicked.
#include "editing/environment_buttons.h"

#include "platform/render/animation.h"
#include "platform/render/clickable_sprite.h"
#include "tests/editing/editing_fixture.h"
#include "tests/support/engine_fixture.h"

namespace game::test {
namespace {

// Builds a lever with a clickable child and sends real pointer input at it, then watches the
// owner's animation to see whether the click got through. The child's name is what links the two,
// so one test changes it to break the link.
class EnvironmentButtonsTest : public EditingTest {
 protected:
  // The owner (with its animation) at (5, 0), its clickable child "Button" at the owner's origin.
  GameObject* Build(const char* childName = "Button") {
    auto* owner = new GameObject("Lever");
    owner->SetActive(false);
    owner->transform()->SetPosition({5, 0, 0});
    animation = owner->AddComponent<Animation>();
    // The height runs from 0 to 4 over one second, so after 60 frames the clip has ended and the
    // owner's local y must be 4.
    animation->clip.positionY = AnimationCurve::Linear(0, 0, 1, 4);
    auto* child = new GameObject(childName);
    child->transform()->SetParent(owner->transform(), false);
    child->AddComponent<BoxCollider2D>();
    child->AddComponent<ClickableSprite>();
    owner->AddComponent<EnvironmentButtons>();
    // Activated only now, so that EnvironmentButtons wakes with the child, its collider and its
    // clickable sprite already in place.
    owner->SetActive(true);
    Frames(1);
    return owner;
  }
  Animation* animation = nullptr;
};

TEST_F(EnvironmentButtonsTest, ClickingTheButtonPlaysTheAnimation) {
  Build();
  Press(ScreenOf({5, 0}));
  EXPECT_FALSE(animation->isPlaying()) << "a press alone does not click";
  Release(ScreenOf({5, 0}));
  EXPECT_TRUE(animation->isPlaying());
  Frames(60);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(animation->transform()->localPosition().y, 4, 1e-4f);
}

TEST_F(EnvironmentButtonsTest, APressThatLeavesTheButtonDoesNotPlay) {
  Build();
  Press(ScreenOf({5, 0}));
  // Four units to the right of the button, well off its box, so the release no longer counts as a
  // click.
  MoveTo(ScreenOf({9, 0}));
  Release(ScreenOf({9, 0}));
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(EnvironmentButtonsTest, AMissingButtonIsLoggedNotACrash) {
  // Starts before Build, because the message is logged while the lever is being built and its
  // first frame runs.
  LogCapture log;
  Build("Knob");
  EXPECT_TRUE(log.Contains("no clickable child \"Button\""));
  Tap(ScreenOf({5, 0}));
  EXPECT_FALSE(animation->isPlaying());
}

}  // namespace
}  // namespace game::test
