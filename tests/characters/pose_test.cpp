/*
 * Puts spawned characters into poses and checks both what changes at once, such as flags and
 * resting angles, and what the simulated body reaches later, such as heights and rotations. A test
 * usually spawns a character, lets it settle, calls a pose method and steps time again; a height
 * measured after settling is the reference for later ones. Two parameterised groups check side
 * effects instead: a built-in weapon that goes off and an attack target that is dropped.
 */
#include <gtest/gtest.h>

#include "characters/monster_weapon.h"
#include "tests/characters/ragdoll_fixture.h"
#include "weapons/flame_thrower_gun.h"

namespace game::test {
namespace {

// A body's rotation can run past a full turn, so it is wrapped into one turn before it is
// compared.
float ThighRotation(const BalanceHip* hip) { return Mathf::Repeat(hip->rb->rotation(), 360); }

// +1 when every part's picture is drawn upright facing right, -1 when all face left, 0 otherwise.
float SpriteFacing(const Player* p) {
  // Zero means that no side is known yet. The first part sets it and each later part must agree; a
  // character without parts also ends at 0.
  float facing = 0;
  for (const Ref<BalanceHip>& hip : p->hips) {
    Transform* flesh = hip->transform()->Find("Flesh");
    if (!flesh) return 0;
    // The matrix includes the flips and turns of all parents. A mirrored part gives right (-1, 0)
    // and up (0, 1) and counts as facing left; a part turned by 180 degrees gives up (0, -1) and
    // is rejected.
    Affine2D m = flesh->localToWorldMatrix();
    Vec2 right = m.MultiplyVector({1, 0}), up = m.MultiplyVector({0, 1});
    float side = right.x > 0.95f ? 1.f : right.x < -0.95f ? -1.f : 0.f;
    // At unit scale 0.95 is the cosine of about 18 degrees, so a part may lean that far and still
    // count as upright.
    if (side == 0 || up.y < 0.95f || (facing != 0 && side != facing)) return 0;
    facing = side;
  }
  return facing;
}

// Counts each Deactivate call, even when it is already off, so that a repeated call shows up in
// the number and not just in the state.
class CountingMonsterWeapon : public Behaviour, public MonsterWeapon {
 public:
  bool IsActive() const override { return on; }
  void Activate() override { on = true; }
  void Deactivate() override {
    on = false;
    ++deactivations;
  }
  void IgnoreCollision(const std::vector<Ref<Collider2D>>&) override {}
  bool on = true;
  int deactivations = 0;
};

// The pose method to call, whether the character is special, and how many deactivations that
// single call must add.
struct MonsterPoseCase {
  const char* name;
  void (Player::*pose)();
  bool monster;
  int deactivations;
};

class MonsterPoseTest : public RagdollTest, public ::testing::WithParamInterface<MonsterPoseCase> {};

// Standing up or sitting down switches a special character's built-in weapon off.
TEST_P(MonsterPoseTest, PoseChangeSwitchesTheBuiltInWeaponOff) {
  const MonsterPoseCase& c = GetParam();
  Player* p = Spawn();
  auto* holder = new GameObject("MonsterWeapon");
  holder->transform()->SetParent(p->transform());
  auto* weapon = holder->AddComponent<CountingMonsterWeapon>();
  p->monsterWeapon = holder;
  p->isMonster = c.monster;
  Seconds(0.5f);
  // The half second of startup may have touched the weapon. It is switched on again and the count
  // is read here, so the difference below belongs to the pose change alone.
  weapon->Activate();
  int before = weapon->deactivations;
  (p->*c.pose)();
  EXPECT_EQ(weapon->deactivations - before, c.deactivations);
  EXPECT_EQ(weapon->IsActive(), c.deactivations == 0);
}

// The last case has the same weapon object but isMonster is false, so sitting down must leave the
// weapon on.
INSTANTIATE_TEST_SUITE_P(Poses, MonsterPoseTest,
                         ::testing::Values(MonsterPoseCase{"stand", &Player::Stand, true, 1},
                                           MonsterPoseCase{"sit", &Player::Sit, true, 1},
                                           MonsterPoseCase{"ordinary", &Player::Sit, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gun object exists in each case; flameThrower decides only whether it carries the component
// that limits the reach.
struct FlameWalkCase {
  const char* name;
  bool flameThrower;
  float distance;
  bool keepsTarget;
};

class FlameWalkTest : public RagdollTest, public ::testing::WithParamInterface<FlameWalkCase> {};

// A walking character with a flame thrower gives up targets beyond the flames' reach.
TEST_P(FlameWalkTest, FlameThrowerForgetsFarTargets) {
  const FlameWalkCase& c = GetParam();
  Player* p = Spawn();
  // The walker stands at x = 0, so this x is also the gap between the two.
  Player* target = Spawn(c.distance);
  auto* gun = new GameObject("Gun");
  if (c.flameThrower) gun->AddComponent<FlameThrowerGun>();
  p->actualWeapon = gun;
  p->autoAttackTarget = target;
  Seconds(0.5f);
  p->Walk();
  Seconds(0.1f);
  EXPECT_EQ(p->autoAttackTarget.Get() == target, c.keepsTarget);
  EXPECT_TRUE(p->isWalking);
}

// The limit lies between 5 and 12: with flames 12 is given up and 5 is kept, and without them 12
// is kept too.
INSTANTIATE_TEST_SUITE_P(Targets, FlameWalkTest,
                         ::testing::Values(FlameWalkCase{"far", true, 12, false}, FlameWalkCase{"near", true, 5, true},
                                           FlameWalkCase{"no_flame_thrower", false, 12, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RagdollTest, SitAndStandChangeThePose) {
  Player* p = Spawn();
  Seconds(1);
  float standingPelvis = p->bodyLow->transform()->position().y;
  p->Sit();
  EXPECT_TRUE(p->isSitting);
  // The resting angle changes at once; the body needs simulated time to follow.
  EXPECT_FLOAT_EQ(p->leftHighLeg->restingAngleTemp, -90);
  EXPECT_TRUE(p->rightHighLeg->joints[0]->useLimits());
  Seconds(1.5f);
  // By the fixture's formula a resting angle of -90 aims at 270 + 90 = 360, the same direction as
  // 0. DeltaAngle makes 359 and 1 both count as one degree off.
  EXPECT_NEAR(Mathf::DeltaAngle(ThighRotation(p->leftHighLeg.Get()), 0), 0, 3);
  EXPECT_LT(p->bodyLow->transform()->position().y, standingPelvis - 0.2f) << "sits lower";
  // Sit is a toggle, so the second call stands the character up and the thigh returns to 270.
  p->Sit();
  EXPECT_FALSE(p->isSitting);
  Seconds(1.5f);
  EXPECT_NEAR(Mathf::DeltaAngle(ThighRotation(p->leftHighLeg.Get()), 270), 0, 3);
  EXPECT_NEAR(p->bodyLow->transform()->position().y, standingPelvis, 0.1f);
}

TEST_F(RagdollTest, FlipMirrorsLimitsAndSittingAngles) {
  Player* p = Spawn();
  Seconds(1);
  HingeJoint2D* knee = p->leftMiddleLeg->joints[0].Get();
  knee->SetLimits({-30, 60});
  p->Sit();
  p->Flip();
  EXPECT_TRUE(p->isFlipped);
  EXPECT_LT(p->transform()->localScale().x, 0);
  // Flipping negates each limit where it stands without swapping them: {-30, 60} becomes {30,
  // -60}, so min is now the larger number.
  EXPECT_FLOAT_EQ(knee->limits().min, 30);
  EXPECT_FLOAT_EQ(knee->limits().max, -60);
  EXPECT_TRUE(p->isSitting);
  EXPECT_FLOAT_EQ(p->leftHighLeg->restingAngleTemp, 90);
  EXPECT_FALSE(p->leftHighLeg->joints[0]->useLimits());
  // A second flip must bring back the exact starting values, with the character still sitting.
  p->Flip();
  EXPECT_FLOAT_EQ(knee->limits().min, -30);
  EXPECT_FLOAT_EQ(knee->limits().max, 60);
  EXPECT_FLOAT_EQ(p->leftHighLeg->restingAngleTemp, -90);
}

TEST_F(RagdollTest, FlippedCharacterStandsFacingLeft) {
  Player* p = Spawn();
  Seconds(1);
  EXPECT_FLOAT_EQ(SpriteFacing(p), 1);
  p->Flip();
  // Gives the mirrored body time to find its balance again before height and tilt are measured.
  Seconds(3);
  EXPECT_TRUE(p->active());
  EXPECT_NEAR(HeadHeight(p), kStandingHead, 0.15f);
  EXPECT_LT(WorstTilt(p), 2.f);
  EXPECT_FLOAT_EQ(SpriteFacing(p), -1) << "every part is drawn mirrored, upright";
}

TEST_F(RagdollTest, WalkingSwingsTheLegsAndMovesTheCharacter) {
  Player* p = Spawn();
  Seconds(1);
  float startX = p->bodyLow->transform()->position().x;
  p->Walk();
  EXPECT_TRUE(p->isWalking);
  Seconds(0.25f);
  // The thighs swing in opposition, one at 50 and the other at -50.
  EXPECT_FLOAT_EQ(p->rightHighLeg->restingAngleTemp, 50);
  EXPECT_FLOAT_EQ(p->leftHighLeg->restingAngleTemp, -50);
  Seconds(6);
  EXPECT_GT(p->bodyLow->transform()->position().x - startX, 0.1f) << "steps forward";
  EXPECT_TRUE(p->active());
  // Read just before the stop, because ending a walk by calling Walk again keeps the current leg
  // angles.
  float right = p->rightHighLeg->restingAngleTemp;
  p->Walk();
  EXPECT_FALSE(p->isWalking);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(p->rightHighLeg->restingAngleTemp, right) << "legs stay where they were";
  // The handle must be empty after the stop, not just refer to a finished routine.
  EXPECT_FALSE(p->walkCoroutine);
}

TEST_F(RagdollTest, StandStopsWalkingAndStartWalkResumes) {
  Player* p = Spawn();
  Seconds(1);
  p->Walk();
  Seconds(0.3f);
  p->Stand();
  EXPECT_FALSE(p->isWalking);
  // Unlike a second Walk, Stand also brings the legs back to a resting angle of 0.
  EXPECT_FLOAT_EQ(p->rightHighLeg->restingAngleTemp, 0);
  p->StartWalk();
  EXPECT_TRUE(p->isWalking);
  EXPECT_TRUE(Routines::IsRunning(p->walkCoroutine));
}

TEST_F(RagdollTest, JumpLiftsTheCharacter) {
  Player* p = Spawn();
  Seconds(1);
  float start = HeadHeight(p);
  p->Jump();
  float peak = start;
  // The highest point is searched frame by frame over 1.2 seconds, since a single reading could
  // miss it.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    peak = std::max(peak, HeadHeight(p));
  }
  EXPECT_GT(peak, start + 0.5f);
  Seconds(12);
  EXPECT_TRUE(p->active());
  EXPECT_NEAR(HeadHeight(p), kStandingHead, 0.15f) << "stands again after the landing";
}

TEST_F(RagdollTest, JumpWhileSittingOnlyStandsUp) {
  Player* p = Spawn();
  Seconds(1);
  p->Sit();
  Seconds(1);
  // Measured while seated, so that the check below notices a leap from the seat.
  float y = p->bodyMiddle->transform()->position().y;
  p->Jump();
  EXPECT_FALSE(p->isSitting);
  Frames(3);
  // Getting up may move the body, but not at the upward speed of a jump.
  EXPECT_LT(p->bodyMiddle->rb->velocity().y, 3.f);
  EXPECT_NEAR(p->bodyMiddle->transform()->position().y, y, 0.2f);
}

}  // namespace
}  // namespace game::test
