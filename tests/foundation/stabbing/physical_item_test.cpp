/*
 * Tests stabbing: a sharp PhysicalItem thrown into a soft one gets lodged, and a penetration
 * record with a slider joint holds the two together until the blade is pulled out, the joint
 * breaks or the victim is destroyed. Most tests spawn a dummy and a knife without gravity, give
 * the knife a velocity, step frames, then read the knife's penetrations, the victim's wound count,
 * the ignored collider pairs and the messages noted by StabRecorder. The last group covers saving,
 * where OnBeforeSerialise turns penetrations into parallel arrays and OnAfterDeserialise rebuilds
 * them.
 */
#include <gtest/gtest.h>

#include "foundation/collision/ignore_collision_stack_controller.h"
#include "foundation/stabbing/physical_item.h"
#include "foundation/stabbing/serialisable_identity.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider2d.h"
#include "tests/foundation/stabbing/stab_recorder.h"
#include "tests/foundation/stabbing/stab_scene.h"
#include "tests/support/case_name.h"

namespace game::test {
namespace {

constexpr const char* kKnife = "Items/KitchenKnife";
constexpr const char* kDummy = "Items/SoftDummy";

using PhysicalItemTest = StabSceneTest;

// ---- pure bookkeeping ----

TEST_F(PhysicalItemTest, SpeedThresholdIsTheMappedValue) {
  // The throw cases below sit on both sides of this value: 6.5 does not lodge, 10 does.
  EXPECT_NEAR(PhysicalItem::StabSpeedThreshold(), 6.79722f, 1e-4f);
}

struct LooseEndCase {
  float distance;
  bool upperLoose;
  bool expected;
};

class LooseEndTest : public StabSceneTest, public ::testing::WithParamInterface<LooseEndCase> {};

TEST_P(LooseEndTest, PointNearLooseEnd) {
  const LooseEndCase& c = GetParam();
  PhysicalItem* knife = Spawn(kKnife, {0, 0});
  ASSERT_NE(knife, nullptr);
  knife->SharpAxes[0].LooseUpperLimit = c.upperLoose;
  // The loose end lies at x = UpperLimit (0.5) along the axis.
  EXPECT_EQ(knife->IsPointNearLooseSharpEnd({0.5f, c.distance}), c.expected);
}

// The limit lies above 0.48 and is already reached at 0.50; the last case stands right on the tip
// and still fails, because that end is not flagged loose.
INSTANTIATE_TEST_SUITE_P(Distances, LooseEndTest,
                         ::testing::Values(LooseEndCase{0.48f, true, true}, LooseEndCase{0.50f, true, false},
                                           LooseEndCase{0.0f, false, false}),
                         [](const auto& info) {
                           // The number goes through NumberName because GoogleTest accepts only
                           // letters, digits and underscores in test names, which must also be
                           // unique.
                           return "Distance" + NumberName(info.param.distance) +
                                  (info.param.upperLoose ? "UpperLoose" : "LowerLoose");
                         });

TEST_F(PhysicalItemTest, RegistrationAssignsAndRemovesOnlyItsOwnEntry) {
  PhysicalItem* a = Spawn(kDummy, {0, 0});
  // The registry is keyed by transform, so two items on one object compete for a single entry.
  Ref<Transform> t = a->transform();
  ASSERT_EQ(registry->PhysicalObjectsInWorld.at(t).Get(), a);
  // A second item on the same object takes the entry over; the first one's removal leaves it alone.
  auto* b = a->gameObject()->AddComponent<PhysicalItem>();
  EXPECT_EQ(registry->PhysicalObjectsInWorld.at(t).Get(), b);
  // Disabling removes an entry only if it still belongs to the item being disabled; otherwise the
  // active b would vanish from the registry.
  a->SetEnabled(false);
  EXPECT_EQ(registry->PhysicalObjectsInWorld.at(t).Get(), b);
  b->SetEnabled(false);
  EXPECT_EQ(registry->PhysicalObjectsInWorld.count(t), 0u);
}

TEST_F(PhysicalItemTest, SharpEndOfAnAxisWithoutLooseEndsLogsAnError) {
  PhysicalItem* knife = Spawn(kKnife, {2, 1});
  // The loose end is 0.5 along the x axis from the item's position: 2 + 0.5 = 2.5, with y
  // unchanged.
  EXPECT_EQ(knife->GetSharpEnd(knife->SharpAxes[0]), Vec2(2.5f, 1));
  LogCapture log(LogType::Error);
  // With both loose flags false there is no sharp end to return, so the result is the zero vector
  // plus an error.
  SharpAxis blunt({1, 0}, -1, 1, false, false);
  EXPECT_EQ(knife->GetSharpEnd(blunt), Vec2(0, 0));
  EXPECT_TRUE(log.Contains("Attempt to get sharp end on an object with no sharp ends..."));
}

// ---- stabbing in a stepped world ----

struct ThrowCase {
  const char* name;
  float speed;
  float victimSoftness;
  bool lodges;
};

class KnifeThrowTest : public StabSceneTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(KnifeThrowTest, LodgesOnlyFastAndIntoSoftBodies) {
  const ThrowCase& c = GetParam();
  PhysicalItem* dummy = Spawn(kDummy, {1.5f, 0});
  dummy->Softness = c.victimSoftness;
  dummy->rigidbody->SetGravityScale(0);
  PhysicalItem* knife = Spawn(kKnife, {0, 0});
  knife->rigidbody->SetGravityScale(0);
  knife->rigidbody->SetVelocity({c.speed, 0});
  auto* victimLog = dummy->gameObject()->AddComponent<StabRecorder>();
  Frames(15);
  EXPECT_EQ(knife->penetrations.size(), c.lodges ? 1u : 0u);
  EXPECT_EQ(victimLog->names.size(), c.lodges ? 1u : 0u);
}

// Softness has an exclusive lower bound: 0.01 is refused and 0.011 accepted at the same speed.
INSTANTIATE_TEST_SUITE_P(Throws, KnifeThrowTest,
                         ::testing::Values(ThrowCase{"fast_soft", 10, 0.8f, true}, ThrowCase{"slow", 6.5f, 0.8f, false},
                                           ThrowCase{"hard_victim", 10, 0.01f, false},
                                           ThrowCase{"barely_soft", 10, 0.011f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AxisCase {
  const char* name;
  Vec2 axis;
  Vec2 size;
  Vec2 start;
  Vec2 velocity;
  float angle;
};

class StabAxisTest : public StabSceneTest, public ::testing::WithParamInterface<AxisCase> {};

// The slide angle is signed, so a blade pointing down slides along -y.
TEST_P(StabAxisTest, SlideAngleFollowsTheAxis) {
  const AxisCase& c = GetParam();
  PhysicalItem* dummy = Spawn(kDummy, {0, 0});
  dummy->rigidbody->SetGravityScale(0);
  PhysicalItem* knife = Spawn(kKnife, c.start);
  // The collider is turned with the axis by swapping its sides, 1 by 0.12 against 0.12 by 1, so
  // the blade still meets the dummy with its tip.
  knife->GetComponent<BoxCollider2D>()->SetSize(c.size);
  knife->SharpAxes[0].Axis = c.axis;
  knife->rigidbody->SetGravityScale(0);
  knife->rigidbody->SetVelocity(c.velocity);
  Frames(15);
  ASSERT_EQ(knife->penetrations.size(), 1u);
  const auto& pen = *knife->penetrations[0];
  // Without the sign the downward blade would get 90, which is the direction +y.
  EXPECT_NEAR(pen.Joint->angle(), c.angle, 1e-3f);
  Vec2 dir = pen.GetDirection();
  EXPECT_NEAR(dir.x, c.axis.x, 1e-4f);
  EXPECT_NEAR(dir.y, c.axis.y, 1e-4f);
}

// Each case starts on the side opposite to its axis, so the knife flies tip first into the dummy
// at the origin.
INSTANTIATE_TEST_SUITE_P(Axes, StabAxisTest,
                         ::testing::Values(AxisCase{"right", {1, 0}, {1, 0.12f}, {-1.5f, 0}, {10, 0}, 0},
                                           AxisCase{"down", {0, -1}, {0.12f, 1}, {0, 2}, {0, -10}, -90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicalItemTest, KnifeLodgesWithSliderJointAndReleasesThroughItsLooseEnd) {
  PhysicalItem* dummy = Spawn(kDummy, {1.5f, 0});
  dummy->rigidbody->SetGravityScale(0);
  PhysicalItem* knife = Spawn(kKnife, {0, 0});
  knife->rigidbody->SetGravityScale(0);
  knife->rigidbody->SetVelocity({10, 0});
  auto* victimLog = dummy->gameObject()->AddComponent<StabRecorder>();
  auto* knifeLog = knife->gameObject()->AddComponent<StabRecorder>();
  Frames(15);

  ASSERT_EQ(knife->penetrations.size(), 1u);
  // Held by the test so that the record can still be read after the knife has dropped it from its
  // list.
  auto pen = knife->penetrations[0];
  SliderJoint2D* joint = pen->Joint.Get();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody(), dummy->rigidbody.Get());
  EXPECT_TRUE(joint->useLimits());
  EXPECT_FLOAT_EQ(joint->limits().min, -0.3f);
  EXPECT_FLOAT_EQ(joint->limits().max, 0.5f);
  EXPECT_TRUE(joint->useMotor());
  // The motor's limit works out as 0.2 * 5 + 5 = 6.
  EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque, (1 - 0.8f) * 5 + 5);
  EXPECT_EQ(victimLog->names, std::vector<std::string>{"Stabbed"});
  EXPECT_EQ(knifeLog->names, std::vector<std::string>{"Lodged"});
  EXPECT_EQ(knifeLog->last.victim.Get(), dummy);
  EXPECT_EQ(knifeLog->last.stabber.Get(), knife);
  EXPECT_EQ(dummy->stabWoundCount, 1u);
  ASSERT_EQ(dummy->beingStabbedBy.size(), 1u);
  Collider2D* blade = knife->StabCollider();
  Collider2D* body = dummy->GetComponent<Collider2D>();
  // While the count is above zero the blade can sink into the body instead of colliding with it.
  EXPECT_EQ(IgnoreCollisionStackController::Count(blade, body), 1);
  // The blade went in beyond its tip and holds past the maximum frame time.
  Frames(20);
  EXPECT_TRUE(pen->Active);
  // Inside the joint's limits of -0.3 to 0.5: short of the far end, with 0.01 of tolerance at the
  // near one.
  EXPECT_LT(joint->jointTranslation(), 0.45f);
  EXPECT_GE(joint->jointTranslation(), -0.31f);

  // Pulled back out past the loose tip.
  knife->rigidbody->SetVelocity({-12, 0});
  // The hit has set the dummy moving; stopping it makes the full -12 count as speed between the
  // two.
  dummy->rigidbody->SetVelocity({0, 0});
  Frames(30);
  EXPECT_FALSE(pen->Active);
  EXPECT_EQ(knifeLog->names, (std::vector<std::string>{"Lodged", "Dislodged"}));
  EXPECT_EQ(victimLog->names, (std::vector<std::string>{"Stabbed", "Unstabbed"}));
  EXPECT_EQ(knifeLog->lastPenetration, pen);
  // The ignore is released with the stab; a count left over would let the two pass through each
  // other from then on.
  EXPECT_EQ(IgnoreCollisionStackController::Count(blade, body), 0);
  EXPECT_TRUE(knife->penetrations.empty());
  EXPECT_EQ(dummy->stabWoundCount, 0u);
  EXPECT_TRUE(dummy->victimPenetrations.empty());
  EXPECT_FALSE(pen->Joint);
}

TEST_F(PhysicalItemTest, StabHeldInsideItsLimitsBecomesUnbreakable) {
  PhysicalItem* dummy = Spawn(kDummy, {1.5f, 0});
  dummy->rigidbody->SetGravityScale(0);
  PhysicalItem* knife = Spawn(kKnife, {0, 0});
  knife->LodgeStrengthMultiplier = 10;  // stops half way in
  knife->rigidbody->SetGravityScale(0);
  knife->rigidbody->SetVelocity({10, 0});
  // Few enough frames to still see the finite break force that the joint starts with.
  Frames(3);
  ASSERT_EQ(knife->penetrations.size(), 1u);
  SliderJoint2D* joint = knife->penetrations[0]->Joint.Get();
  EXPECT_FLOAT_EQ(joint->breakForce(), 9999999.f);
  Frames(25);
  EXPECT_GT(joint->jointTranslation(), -0.28f);
  EXPECT_LT(joint->jointTranslation(), 0.45f);
  // After staying between its limits for a while the joint gets the largest finite float in place
  // of 9999999.
  EXPECT_EQ(joint->breakForce(), std::numeric_limits<float>::max());
  EXPECT_TRUE(knife->penetrations[0]->Active);
}

TEST_F(PhysicalItemTest, IgnoringCoversOnlyTheVictimsSpawnedObject) {
  PhysicalItem* dummy = Spawn(kDummy, {1.5f, 0});
  dummy->rigidbody->SetGravityScale(0);
  // A limb of the victim's object and an unrelated spawned object.
  auto* limb = new GameObject("limb");
  limb->transform()->SetParent(dummy->transform(), false);
  // The limb sits 1.5 above the blade's path, so it is ignored for belonging to the victim's
  // object, not for being touched.
  limb->transform()->SetLocalPosition({0, 1.5f, 0});
  auto* limbCollider = limb->AddComponent<BoxCollider2D>();
  auto* other = new GameObject("crate");
  other->transform()->SetParent(registry->transform(), false);
  other->transform()->SetPosition({10, 10, 0});
  auto* otherCollider = other->AddComponent<BoxCollider2D>();
  PhysicalItem* knife = Spawn(kKnife, {0, 0});
  knife->rigidbody->SetGravityScale(0);
  knife->rigidbody->SetVelocity({10, 0});
  Frames(15);
  ASSERT_EQ(knife->penetrations.size(), 1u);
  Collider2D* blade = knife->StabCollider();
  EXPECT_EQ(IgnoreCollisionStackController::Count(blade, limbCollider), 1);
  EXPECT_EQ(IgnoreCollisionStackController::Count(blade, otherCollider), 0);
  // The dummy's own collider and the limb; the crate is left out although it hangs under the
  // registry.
  EXPECT_EQ(knife->penetrations[0]->RelevantColliders.size(), 2u);
}

TEST_F(PhysicalItemTest, DestroyedVictimReleasesWithoutUnstabbed) {
  PhysicalItem* dummy = Spawn(kDummy, {1.5f, 0});
  dummy->rigidbody->SetGravityScale(0);
  PhysicalItem* knife = Spawn(kKnife, {0, 0});
  knife->rigidbody->SetGravityScale(0);
  knife->rigidbody->SetVelocity({10, 0});
  auto* knifeLog = knife->gameObject()->AddComponent<StabRecorder>();
  Frames(15);
  ASSERT_EQ(knife->penetrations.size(), 1u);
  Destroy(dummy->gameObject());
  Frames(25);
  EXPECT_EQ(knifeLog->names, (std::vector<std::string>{"Lodged", "Dislodged"}));
  EXPECT_TRUE(knife->penetrations.empty());
}

TEST_F(PhysicalItemTest, BrokenJointSendsNothingButReleasesTheIgnores) {
  PhysicalItem* dummy = Spawn(kDummy, {1.5f, 0});
  dummy->rigidbody->SetGravityScale(0);
  PhysicalItem* knife = Spawn(kKnife, {0, 0});
  knife->rigidbody->SetGravityScale(0);
  knife->rigidbody->SetVelocity({10, 0});
  auto* knifeLog = knife->gameObject()->AddComponent<StabRecorder>();
  Frames(3);
  ASSERT_EQ(knife->penetrations.size(), 1u);
  auto pen = knife->penetrations[0];
  pen->Joint->SetBreakForce(0.001f);
  // A push along y works against the joint, which leaves only the x axis free to slide, so it
  // breaks at the tiny force set above.
  knife->rigidbody->SetVelocity({0, 20});
  Frames(3);
  EXPECT_FALSE(pen->Active);
  // A break sends no Dislodged, unlike pulling the knife out, yet the ignored pair and the wound
  // count must still be cleared.
  EXPECT_EQ(knifeLog->names, std::vector<std::string>{"Lodged"});
  EXPECT_EQ(IgnoreCollisionStackController::Count(knife->StabCollider(), dummy->GetComponent<Collider2D>()), 0);
  EXPECT_EQ(dummy->stabWoundCount, 0u);
}

// ---- save form ----

TEST_F(PhysicalItemTest, SaveAndRestoreRebuildsActivePenetrationsSilently) {
  PhysicalItem* dummy = Spawn(kDummy, {1.5f, 0});
  dummy->rigidbody->SetGravityScale(0);
  PhysicalItem* knife = Spawn(kKnife, {0, 0});
  knife->rigidbody->SetGravityScale(0);
  knife->rigidbody->SetVelocity({10, 0});
  Frames(15);
  ASSERT_EQ(knife->penetrations.size(), 1u);
  knife->OnBeforeSerialise();
  ASSERT_EQ(knife->serialisable_victims.size(), 1u);
  EXPECT_EQ(knife->serialisable_victims[0], dummy->GetComponent<SerialisableIdentity>()->UniqueIdentity);

  // A second knife, away from the first stab, so its only penetrations come from the restore.
  PhysicalItem* copy = Spawn(kKnife, {0, 3});
  auto* log = copy->gameObject()->AddComponent<StabRecorder>();
  copy->serialisable_victims = knife->serialisable_victims;
  copy->serialisable_durations = knife->serialisable_durations;
  copy->serialisable_axes = knife->serialisable_axes;
  copy->serialisable_anchors = knife->serialisable_anchors;
  copy->serialisable_active = knife->serialisable_active;
  // An inactive entry and an unknown victim are skipped.
  copy->serialisable_victims.push_back(copy->serialisable_victims[0]);
  // Each added entry extends all five arrays, as a restore with unequal lengths builds nothing.
  copy->serialisable_durations.push_back(0);
  copy->serialisable_axes.push_back(copy->serialisable_axes[0]);
  copy->serialisable_anchors.push_back({});
  copy->serialisable_active.push_back(false);
  Guid unknown;
  // One byte set makes the ID non-empty, so the entry is skipped for being unknown and not for
  // being empty.
  unknown.bytes[0] = 1;
  copy->serialisable_victims.push_back(unknown);
  copy->serialisable_durations.push_back(0);
  copy->serialisable_axes.push_back(copy->serialisable_axes[0]);
  copy->serialisable_anchors.push_back({});
  copy->serialisable_active.push_back(true);
  LogCapture warnings;
  copy->OnAfterDeserialise({registry->gameObject()});
  EXPECT_EQ(copy->penetrations.size(), 1u);
  EXPECT_TRUE(copy->penetrations[0]->Active);
  EXPECT_EQ(copy->penetrations[0]->Victim.Get(), dummy);
  EXPECT_TRUE(log->names.empty());
  EXPECT_TRUE(warnings.Contains("Stab victim with ID " + unknown.ToString() + " does not exist"));
  // Both knives now count: one wound from the original stab, one from the restored.
  EXPECT_EQ(dummy->stabWoundCount, 2u);
}

TEST_F(PhysicalItemTest, RestoreRejectsArraysOfUnequalLength) {
  PhysicalItem* dummy = Spawn(kDummy, {1.5f, 0});
  PhysicalItem* knife = Spawn(kKnife, {0, 3});
  knife->serialisable_victims = {dummy->GetComponent<SerialisableIdentity>()->UniqueIdentity};
  knife->serialisable_durations = {0};
  knife->serialisable_axes = {knife->SharpAxes[0]};
  // The only mismatch: the other four arrays hold one entry each and the victim exists.
  knife->serialisable_anchors = {};
  knife->serialisable_active = {true};
  LogCapture warnings;
  knife->OnAfterDeserialise({registry->gameObject()});
  EXPECT_TRUE(knife->penetrations.empty());
  EXPECT_FALSE(warnings.lines.empty());
}

TEST_F(PhysicalItemTest, SavingAVictimWithoutIdentityWritesTheEmptyId) {
  PhysicalItem* dummy = Spawn(kDummy, {1.5f, 0});
  dummy->rigidbody->SetGravityScale(0);
  // Removed at once, so the identity is already missing when the stab is saved.
  DestroyImmediate(dummy->GetComponent<SerialisableIdentity>());
  PhysicalItem* knife = Spawn(kKnife, {0, 0});
  knife->rigidbody->SetGravityScale(0);
  knife->rigidbody->SetVelocity({10, 0});
  Frames(15);
  ASSERT_EQ(knife->penetrations.size(), 1u);
  LogCapture warnings;
  knife->OnBeforeSerialise();
  // The entry is still written, with an empty ID, so the arrays keep equal lengths.
  ASSERT_EQ(knife->serialisable_victims.size(), 1u);
  EXPECT_TRUE(knife->serialisable_victims[0].IsEmpty());
  EXPECT_TRUE(warnings.Contains("Stab victim with invalid or non-existent ID"));
}

}  // namespace
}  // namespace game::test
