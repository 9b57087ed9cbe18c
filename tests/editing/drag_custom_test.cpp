/*
 * Tests how DragCustom picks up the body under the pointer, moves it and lets it go. While time
 * runs, a dynamic body is pulled by a TargetJoint2D; a static body, or one held during a pause, is
 * placed at the finger directly. A second finger turns the hold into aiming, where the distance
 * between the fingers sets the firing interval or decides whether a knife is thrown. The fixtures
 * build on one another: DragCustomTest adds the dragger and a floor, and TwoFingerTest adds the
 * second finger, simulated with mouse button 1.
 */
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/canvas_scaler.h"
#include "platform/ui/slider.h"
#include "services/interactive_tutorial.h"
#include "tests/editing/editing_fixture.h"
#include "tests/support/case_name.h"
#include "vehicles/block_entity.h"
#include "vehicles/part_vehicle.h"
#include "vehicles/vehicle_part.h"
#include "vehicles/wheel.h"
#include "weapons/gunshot_weapon.h"
#include "weapons/knife.h"

namespace game::test {
namespace {

class DragCustomTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    dragger = AddDragger();
    auto* ground = new GameObject("ground");
    ground->transform()->SetPosition({0, -3});
    // The collider has no Rigidbody2D and so stays put as a floor. Its top is at y = -2.5, half
    // its height above the centre.
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    Frames(1);
  }
  // Moves the held pointer in equal steps, one frame each.
  void DragTo(Vec2 from, Vec2 to, int frames) {
    // Counting from 1 skips the starting point, where the pointer already is, and makes the last
    // step land exactly on the end. From (0.2, 0.1) to (3.2, 2.1) in 10 frames, each step is (0.3,
    // 0.2).
    for (int i = 1; i <= frames; ++i) MoveTo(ScreenOf(from + (to - from) * (float(i) / frames)));
  }
  DragCustom* dragger = nullptr;
};

TEST_F(DragCustomTest, PullsTheBodyThroughATargetJointAndThrowsItOnRelease) {
  SelectableItem* crate = Prop("crate", {0, 0});
  auto* body = crate->GetComponent<Rigidbody2D>();
  Frames(1);

  // The press is off the crate's centre, so the anchor checks can tell the grabbed point from the
  // middle of the body.
  Press(ScreenOf({0.2f, 0.1f}));
  ASSERT_EQ(dragger->obj(), body);
  EXPECT_EQ(dragger->currentDraggingGameObject.Get(), crate->gameObject());
  TargetJoint2D* joint = dragger->targetJoint();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->gameObject(), crate->gameObject());
  EXPECT_FLOAT_EQ(joint->maxForce(), DragCustom::kDefaultForce);
  EXPECT_NEAR(joint->anchor().x, 0.2f, 0.02f);  // whole screen pixels, one frame of fall
  EXPECT_NEAR(joint->anchor().y, 0.1f, 0.02f);

  DragTo({0.2f, 0.1f}, {3.2f, 2.1f}, 10);
  EXPECT_NEAR(joint->target().x, 3.2f, 0.05f);
  EXPECT_NEAR(joint->target().y, 2.1f, 0.05f);
  Frames(30);  // the held point catches up with the finger against gravity
  // The anchor is in the crate's local space and the crate may turn while it hangs, so the grabbed
  // point is converted to world space before it is compared with the finger.
  Vec2 held = crate->transform()->TransformPoint(joint->anchor());
  EXPECT_LT(Vec2::Distance(held, {3.2f, 2.1f}), 0.2f);
  EXPECT_GT(body->position().x, 2.5f);

  // A quick swipe to the right, then let go: the body flies on.
  DragTo({3.2f, 2.1f}, {6.2f, 2.1f}, 3);
  Release(ScreenOf({6.2f, 2.1f}));
  EXPECT_EQ(dragger->obj(), nullptr);
  EXPECT_FALSE(dragger->currentDraggingGameObject);
  // The dragger forgets the body at once, but a destroyed component goes at the end of the frame,
  // so the joint is looked up after one has passed.
  Frames(1);
  EXPECT_EQ(crate->GetComponent<TargetJoint2D>(), nullptr);
  float releasedAt = body->position().x;
  EXPECT_GT(body->velocity().x, 2);
  // The finger no longer pulls, so further travel to the right comes from the speed the body kept.
  Frames(5);
  EXPECT_GT(body->position().x, releasedAt + 0.2f);
}

TEST_F(DragCustomTest, WhilePausedTheHeldBodyFollowsTheFingerDirectly) {
  SelectableItem* crate = Prop("crate", {0, 0});
  auto* body = crate->GetComponent<Rigidbody2D>();
  Frames(1);
  // With time stopped the physics does not step and a joint could not pull anything, so the hold
  // has to move the crate itself.
  Time::timeScale = 0;

  Press(ScreenOf({0, 0}));
  ASSERT_EQ(dragger->obj(), body);
  DragTo({0, 0}, {2, 1.5f}, 4);
  EXPECT_NEAR(crate->transform()->position().x, 2, 0.02f);
  EXPECT_NEAR(crate->transform()->position().y, 1.5f, 0.02f);
  Release(ScreenOf({2, 1.5f}));
  EXPECT_NEAR(crate->transform()->position().x, 2, 0.02f);
  EXPECT_EQ(dragger->obj(), nullptr);
}

TEST_F(DragCustomTest, AStaticBodyFollowsTheFingerDirectlyWhileTheGameRuns) {
  SelectableItem* post = Prop("post", {0, 0}, RigidbodyType2D::Static);
  Frames(1);
  Press(ScreenOf({0, 0}));
  // A joint has no effect on a static body, which is why this drag needs the direct way even
  // though time is running.
  DragTo({0, 0}, {-2, 1}, 4);
  EXPECT_NEAR(post->transform()->position().x, -2, 0.02f);
  EXPECT_NEAR(post->transform()->position().y, 1, 0.02f);
  Frames(10);  // stays where it was put
  EXPECT_NEAR(post->GetComponent<Rigidbody2D>()->position().x, -2, 0.02f);
  Release(ScreenOf({-2, 1}));
}

TEST_F(DragCustomTest, ReleaseRestoresFreeRotationOfUnlockedItemsOnly) {
  SelectableItem* loose = Prop("loose", {-2, 0});
  SelectableItem* locked = Prop("locked", {2, 0});
  Frames(1);
  locked->Lock(true);
  loose->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);

  // A tap is a whole hold and release without movement. Releasing clears the frozen rotation of
  // the loose item, but the locked one must keep its position and rotation frozen, or a mere touch
  // would undo the lock.
  Tap(ScreenOf({-2, 0}));
  EXPECT_FALSE(loose->GetComponent<Rigidbody2D>()->freezeRotation());
  Tap(ScreenOf({2, 0}));
  EXPECT_EQ(locked->GetComponent<Rigidbody2D>()->constraints(), RigidbodyConstraints2D::FreezeAll);
}

struct ForceCase {
  const char* name;
  // Adds to a plain body whatever marks its kind, be it a component or a layer.
  std::function<void(GameObject*)> make;
  float force;
};

class DragForces : public DragCustomTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(DragForces, PullWithTheForceOfTheirKind) {
  auto* g = new GameObject("held");
  // Without gravity the body stays at the origin, under the press. It has no SelectableItem: a
  // body and a collider are enough for a hold.
  g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  g->AddComponent<BoxCollider2D>();
  GetParam().make(g);
  Frames(1);
  Press(ScreenOf({0, 0}));
  ASSERT_NE(dragger->targetJoint(), nullptr);
  EXPECT_FLOAT_EQ(dragger->targetJoint()->maxForce(), GetParam().force);
  Release(ScreenOf({0, 0}));
}

// The VehicleLayer case adds no vehicle component, so layer 12 alone must bring the larger force.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DragForces,
    ::testing::Values(ForceCase{"Block", [](GameObject* g) { g->AddComponent<BlockEntity>(); }, 300000},
                      ForceCase{"Wheel", [](GameObject* g) { g->AddComponent<Wheel>(); }, 600000},
                      ForceCase{"PartVehicle", [](GameObject* g) { g->AddComponent<PartVehicle>(); }, 600000},
                      ForceCase{"VehicleLayer", [](GameObject* g) { g->layer = 12; }, 600000},
                      ForceCase{"Plain", [](GameObject*) {}, 50000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragCustomTest, AHeldVehiclePartIsMarkedWhileDragged) {
  auto* g = new GameObject("part");
  g->AddComponent<Rigidbody2D>();
  g->AddComponent<BoxCollider2D>();
  auto* part = g->AddComponent<VehiclePart>();
  Frames(1);
  Press(ScreenOf({0, 0}));
  EXPECT_TRUE(part->IsDrag());
  Release(ScreenOf({0, 0}));
  EXPECT_FALSE(part->IsDrag());
}

struct BandCase {
  float fingerDistance;  // pixels at the reference resolution
  // Empty means that no shot is fired at this distance.
  std::optional<float> interval;
};

class FireBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(FireBand, TheFingerDistanceChoosesTheShotInterval) {
  // The second argument is the weapon's own interval. The three firing bands return it whole, at
  // two thirds and at half: 1.2, 0.8 and 0.6.
  std::optional<float> got = DragCustom::FireIntervalFor(GetParam().fingerDistance, 1.2f);
  ASSERT_EQ(got.has_value(), GetParam().interval.has_value());
  if (got) {
    EXPECT_FLOAT_EQ(*got, *GetParam().interval);
  }
}

// The cases sit on both sides of each limit. 686 itself does not fire yet, whereas 844 and 1027
// already belong to the faster band.
INSTANTIATE_TEST_SUITE_P(Bands, FireBand,
                         ::testing::Values(BandCase{0, std::nullopt}, BandCase{686, std::nullopt},
                                           BandCase{686.5f, 1.2f}, BandCase{843.9f, 1.2f}, BandCase{844, 0.8f},
                                           BandCase{1026.9f, 0.8f}, BandCase{1027, 0.6f}, BandCase{5000, 0.6f}),
                         [](const auto& info) { return "Finger" + NumberName(info.param.fingerDistance) + "px"; });

// Records the intervals the two-finger aim fires with.
class RecordingGun : public GunshotWeapon {
 public:
  // Replaces the real shot, so a call leaves nothing but its interval behind.
  void CustomFire(float fireRate) override { intervals.push_back(fireRate); }
  std::vector<float> intervals;
};

class TwoFingerTest : public DragCustomTest {
 protected:
  // A body of kind T under the middle of the screen, held with the first finger.
  template <class T> T* Hold() {
    middle = {camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f};
    // Converting the screen's middle to world space puts the body under the finger wherever the
    // camera stands.
    Vec3 world = camera->ScreenToWorldPoint({middle.x, middle.y, 0});
    auto* g = new GameObject("held");
    g->transform()->SetPosition({world.x, world.y, 0});
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.2f});
    T* held = g->AddComponent<T>();
    Frames(1);
    Press(middle);
    // EXPECT instead of ASSERT, because ASSERT returns without a value and this function must
    // return the held component.
    EXPECT_NE(dragger->obj(), nullptr);
    return held;
  }
  // Puts the second finger down and spreads it to the distance (reference pixels) along (0.8, 0.6)
  // mirrored about the first, for a few frames.
  void Spread(float referenceDistance, int frames = 3) {
    Input::PushMouseButton(1, true, middle);
    Frames(1);
    // (0.8, 0.6) has length 1, so the offset is as long as the requested distance: 600 reference
    // pixels become (480, 360) before the conversion to screen pixels.
    Vec2 offset = Vec2{0.8f, 0.6f} * CanvasScaler::ReferencePixelsToScreen(referenceDistance);
    for (int i = 0; i < frames; ++i) MoveTo(middle + offset);
  }
  void LiftSecondFinger() {
    // The finger is lifted where the pointer is, so the spread does not shrink before the release
    // is seen.
    Input::PushMouseButton(1, false, Input::mousePosition());
    Frames(2);
    MoveTo(middle);  // the first finger follows the mouse again
  }
  Vec2 middle;
};

TEST_F(TwoFingerTest, AHeldFirearmFiresAtTheIntervalOfItsFingerBand) {
  auto* gun = Hold<RecordingGun>();
  gun->AutoAttackFireRate = 0.9f;
  // 600 lies below the first limit of 686, so the dragger aims but the gun stays silent.
  Spread(600);
  EXPECT_TRUE(gun->intervals.empty());
  EXPECT_TRUE(dragger->isAiming);
  LiftSecondFinger();

  Spread(900);
  ASSERT_GE(gun->intervals.size(), 3u);  // every aiming frame
  // 900 falls in the band from 844 to 1027, which shortens the interval to two thirds: 0.9 becomes
  // 0.6.
  for (float r : gun->intervals) EXPECT_FLOAT_EQ(r, 0.6f);
  LiftSecondFinger();
  EXPECT_FALSE(dragger->isAiming);
}

struct ThrowCase {
  float referenceDistance;
  bool thrown;
};

class KnifeThrow : public TwoFingerTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(KnifeThrow, LiftingTheSecondFingerThrowsAKnifeSpreadFarEnough) {
  auto* sliderObject = new GameObject("distance slider");
  auto* slider = sliderObject->AddComponent<Slider>();
  // The range has to hold the longer spread of 1000.
  slider->SetMaxValue(2000);
  dragger->distanceSlider = slider;
  auto* knife = Hold<Knife>();
  auto* body = knife->GetComponent<Rigidbody2D>();
  Spread(GetParam().referenceDistance);
  LiftSecondFinger();
  // The second finger mirrors the mouse: the throw points down and to the left.
  if (GetParam().thrown) {
    EXPECT_LT(body->velocity().x, -5);
    // A throw also clears the aim's progress and distance, so the next aim starts from zero.
    EXPECT_EQ(dragger->percentComplete, 0);
    EXPECT_FLOAT_EQ(dragger->distance, 0);
  } else {
    EXPECT_GT(body->velocity().x, -1);
  }
}

// The near case, 700, is already past the 686 at which a firearm starts to shoot, so a knife needs
// a wider spread than a gun.
INSTANTIATE_TEST_SUITE_P(Distances, KnifeThrow, ::testing::Values(ThrowCase{1000, true}, ThrowCase{700, false}),
                         [](const auto& info) { return info.param.thrown ? "Far" : "Near"; });

struct NoHoldCase {
  const char* name;
  std::function<void(DragCustomTest*, SceneObjectsContainer*)> setUp;
  Vec2 pressAt;
};

class DragNoHold : public DragCustomTest, public ::testing::WithParamInterface<NoHoldCase> {};

// Presses that must not start a hold.
TEST_P(DragNoHold, StartsNoHold) {
  // The crate lies at the origin in each case. The last two cases press right on it, so it is the
  // tool or the tutorial that prevents the hold and not an empty spot.
  Prop("crate", {0, 0});
  auto* loose = new GameObject("collider only");
  loose->transform()->SetPosition({3, 0});
  loose->AddComponent<BoxCollider2D>();
  // Cases that need no preparation pass nullptr, which makes an empty function that must not be
  // called.
  if (GetParam().setUp) GetParam().setUp(this, registry);
  Frames(1);
  Press(ScreenOf(GetParam().pressAt));
  EXPECT_EQ(dragger->obj(), nullptr);
  EXPECT_EQ(dragger->targetJoint(), nullptr);
  Release(ScreenOf(GetParam().pressAt));
}

INSTANTIATE_TEST_SUITE_P(
    Presses, DragNoHold,
    ::testing::Values(NoHoldCase{"OnNothing", nullptr, {-3, 2}}, NoHoldCase{"OnAColliderWithoutBody", nullptr, {3, 0}},
                      NoHoldCase{"WithAnEffectToolInHand",
                                 [](DragCustomTest*, SceneObjectsContainer* r) {
                                   r->actualSpecialEffect = new GameObject("effect tool");
                                 },
                                 {0, 0}},
                      NoHoldCase{"DuringTheTutorial",
                                 [](DragCustomTest*, SceneObjectsContainer*) {
                                   auto* t = (new GameObject("tutorial"))->AddComponent<InteractiveTutorial>();
                                   t->currentState = TutorialState::InProgress;
                                   // The fixture's dragger member is protected and out of reach
                                   // for this lambda, so the dragger is looked up in the scene.
                                   FindObjectOfType<DragCustom>()->interactiveTutorial = t;
                                 },
                                 {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
