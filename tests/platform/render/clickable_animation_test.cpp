// World click targets and the keyed-curve animation they usually trigger.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/clickable_sprite.h"
#include "platform/serial/object_tree.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_module.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

// Sets up a camera, an event system and a button of 2 × 2 units at the origin, so that tests can
// drive it with raw pointer input. Clicks arrive through the callback, which counts them in the
// fixture. One frame is run at the end of setup so that the new objects are in place before any
// input is pushed.
class ClickableSpriteTest : public EngineTest {
 protected:
  void SetUp() override {
    UiModule::Install();
    auto* camObject = new GameObject("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0, 0, -10});
    camera = camObject->AddComponent<Camera>();
    (new GameObject("EventSystem"))->AddComponent<EventSystem>();
    auto* g = new GameObject("Button");
    g->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    sprite = g->AddComponent<ClickableSprite>();
    sprite->onClick = [this] { ++clicks; };
    Frames(1);
  }
  // Input is given in screen positions while the cases are written in world units, so each point
  // goes through the camera first.
  Vec2 ScreenOf(Vec2 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  Camera* camera = nullptr;
  ClickableSprite* sprite = nullptr;
  int clicks = 0;
};

// One press and release, with the number of clicks it should produce.
struct ClickCase {
  const char* name;
  Vec2 pressAt, releaseAt;  // world points; the button spans -1..1
  int clicks;
};

class ClickCases : public ClickableSpriteTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickCases, ClicksOnlyWhenPressedAndReleasedOnTheCollider) {
  const ClickCase& c = GetParam();
  // Press, motion and release each get their own frame, so the pointer's state is processed
  // between them rather than arriving all at once.
  Input::PushMouseButton(0, true, ScreenOf(c.pressAt));
  Frames(1);
  Input::PushMouseMotion(ScreenOf(c.releaseAt));
  Frames(1);
  EXPECT_EQ(clicks, 0) << "no click before the release";
  Input::PushMouseButton(0, false, ScreenOf(c.releaseAt));
  Frames(1);
  EXPECT_EQ(clicks, c.clicks);
}

// A click needs both ends on the button, though not at the same spot: the first case moves from
// one point of it to another. The two misses use x = 3, well past the edge at 1.
INSTANTIATE_TEST_SUITE_P(Pointer, ClickCases,
                         ::testing::Values(ClickCase{"OnAndOn", {0.2f, 0.3f}, {-0.5f, 0.5f}, 1},
                                           ClickCase{"PressOnReleaseOff", {0, 0}, {3, 0}, 0},
                                           ClickCase{"PressOffReleaseOn", {3, 0}, {0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClickableSpriteTest, DisabledOrEmptyCallbackDoesNothing) {
  // Disabled from before the press until after the release, the target sees no part of the click.
  sprite->SetEnabled(false);
  Input::PushMouseButton(0, true, ScreenOf({0, 0}));
  Frames(1);
  Input::PushMouseButton(0, false, ScreenOf({0, 0}));
  Frames(1);
  EXPECT_EQ(clicks, 0);
  sprite->SetEnabled(true);
  // With the target enabled again, a full press and release reaches the click with an empty
  // callback. Calling an empty std::function would throw, so it has to be checked first.
  sprite->onClick = nullptr;
  Input::PushMouseButton(0, true, ScreenOf({0, 0}));
  Frames(1);
  Input::PushMouseButton(0, false, ScreenOf({0, 0}));
  Frames(1);  // must not crash
}

class AnimationTest : public EngineTest {};

TEST_F(AnimationTest, PlaysItsCurvesOnTheLocalPoseAndStopsAtTheLastKey) {
  auto* g = new GameObject("Door");
  // The starting height of 7 is a marker: the clip has no keys for y, so playing it must not reset
  // the value to 0.
  g->transform()->SetLocalPosition({0, 7, 0});
  auto* anim = g->AddComponent<Animation>();
  anim->clip.name = "Open";
  anim->clip.positionX = AnimationCurve::Linear(0, 0, 1, 10);
  // The rotation ends at 0.5 seconds, before the other channels. The clip's length is still 1,
  // taken from the longest channel.
  anim->clip.rotation = AnimationCurve::Linear(0, 0, 0.5f, 90);
  anim->clip.scaleY = AnimationCurve::Linear(0, 1, 1, 3);
  EXPECT_FLOAT_EQ(anim->clip.length(), 1);
  Frames(1);
  EXPECT_FALSE(anim->isPlaying()) << "playAutomatically is off";
  anim->Play();
  EXPECT_TRUE(anim->isPlaying());
  // 25 frames of 0.02 seconds reach the middle of the clip: x is 5 of 10, the y scale is halfway
  // from 1 to 3, and the rotation has just reached its last key.
  Frames(25, 0.02f);  // half a second
  Transform* t = g->transform();
  EXPECT_NEAR(t->localPosition().x, 5, 1e-3f);
  EXPECT_NEAR(t->localPosition().y, 7, 1e-5f) << "a channel without keys is left alone";
  EXPECT_NEAR(t->localRotation(), 90, 1e-3f);
  EXPECT_NEAR(t->localScale().y, 2, 1e-3f);
  EXPECT_NEAR(t->localScale().x, 1, 1e-5f);
  // Another 0.6 seconds carries the time past the end at 1. The pose must settle on the last key
  // instead of overshooting it or stopping at the frame before.
  Frames(30, 0.02f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(t->localPosition().x, 10, 1e-4f) << "ends exactly on the last key";
  // The first key is applied within the call itself; no frame runs before the check.
  anim->Play();
  EXPECT_NEAR(t->localPosition().x, 0, 1e-5f) << "Play restarts from the first frame";
}

TEST_F(AnimationTest, TheClipSurvivesWriteAndRead) {
  auto* g = new GameObject("Door");
  auto* anim = g->AddComponent<Animation>();
  anim->clip.name = "Open";
  anim->clip.positionX = AnimationCurve::Linear(0, 0, 2, 10);
  anim->playAutomatically = true;
  // The object is written out and read back as a separate copy, so the checks below look at stored
  // data and not at the original component.
  GameObject* copy = ObjectTree::Read(ObjectTree::Write(g), nullptr);
  ASSERT_NE(copy, nullptr);
  auto* read = copy->GetComponent<Animation>();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->clip.name, "Open");
  EXPECT_TRUE(read->playAutomatically);
  EXPECT_FLOAT_EQ(read->clip.length(), 2);
  // Evaluating halfway along the two-second curve checks that the keys themselves came back, not
  // just the length. The rotation channel was given no keys and must still have none.
  EXPECT_NEAR(read->clip.positionX.Evaluate(1), 5, 1e-4f);
  EXPECT_EQ(read->clip.rotation.length(), 0);
}

TEST_F(AnimationTest, AnEmptyClipEndsAtOnce) {
  auto* anim = (new GameObject("Empty"))->AddComponent<Animation>();
  // With no keys there is nothing to play, so one frame is enough for the animation to report that
  // it has stopped.
  anim->Play();
  Frames(1);
  EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace engine
