/*
 * Drives ragdoll segments through simulated physics steps and checks how they turn, break and take
 * damage. The first tests set fields or apply an impulse, let a short time pass, then read the
 * state back. The two parametrised suites near the end share one pattern: spawn a character, let
 * it settle for a second, run a handling function that simulates its own time, then count the
 * detached segments. Ordinary handling must detach none and strong impacts at least one, so
 * together the suites bracket the strength of the joints from both sides.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "editing/drag_custom.h"
#include "platform/physics/target_joint2d.h"
#include "platform/services/crash_reporter.h"

#include "tests/characters/ragdoll_fixture.h"

namespace game::test {
namespace {

// One balance step with its expected outcome, angles in degrees. The cases show a target of -90
// minus the rest angle when not reversed: rest 0 aims at -90, and rest 90 aims at -180, which is
// the same direction as 180.
struct BalanceCase {
  const char* name;
  float from;  // body rotation before the step
  float rest;  // restingAngleTemp
  bool reverse;
  // Multiplied by the 0.02 s step this gives the share of the gap closed: 5 gives 0.1. 750 would
  // give 15, yet its cases land exactly on the target, so the share stops at the whole gap.
  float force;
  float expected;  // rotation after one step
};

class BalanceStepTest : public RagdollTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(BalanceStepTest, TurnsTheShorterWayByItsGain) {
  const BalanceCase& k = GetParam();
  auto* g = new GameObject("Segment");
  auto* body = g->AddComponent<Rigidbody2D>();
  // Without gravity, the balance step is what turns the segment.
  body->SetGravityScale(0);
  g->AddComponent<BoxCollider2D>();
  auto* hip = g->AddComponent<BalanceHip>();
  // The new components get their first frame before the case's rotation and fields are set, so
  // whatever that frame does to them cannot leak into the starting state.
  Frames(1);
  body->SetRotation(k.from);
  hip->force = k.force;
  hip->isReverse = k.reverse;
  hip->Balance(k.rest);
  Frames(1);
  // The difference is taken round the circle, so a body reported at -180 matches an expected 180.
  EXPECT_NEAR(Mathf::DeltaAngle(body->rotation(), k.expected), 0, 0.05f) << k.name;
}

// In the fourth case the target -90 is also 270. From 80 that is 190 degrees one way or 170 the
// other, so the body must turn by -170.
INSTANTIATE_TEST_SUITE_P(Cases, BalanceStepTest,
                         ::testing::Values(BalanceCase{"upright from 0", 0, 0, false, 750, -90},
                                           BalanceCase{"reversed", 0, 0, true, 750, 90},
                                           BalanceCase{"rest 90", 0, 90, false, 750, 180},
                                           BalanceCase{"190 away turns by -170", 80, 0, false, 750, -90},
                                           BalanceCase{"force 5 closes a tenth", 0, 0, false, 5, -9}),
                         [](const auto& info) {
                           // gtest rejects parameter names with spaces or signs, so those
                           // characters become underscores: "rest 90" runs as rest_90.
                           std::string n = info.param.name;
                           // isalnum is undefined for negative values, hence the cast of a
                           // possibly signed char in the loop.
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// Each bound changes sign but keeps its slot, so -10 and 40 become 10 and -40. The second argument
// picks the joint, and the third is passed on as the switch for using limits.
TEST_F(RagdollTest, HingeLimitsAreNegatedWhenFacingLeft) {
  Player* p = Spawn();
  Seconds(0.1f);
  BalanceHip* head = p->head.Get();
  head->SetHingeLimits({-10, 40}, 0, true);
  EXPECT_FLOAT_EQ(head->joints[0]->limits().min, -10);
  EXPECT_TRUE(head->joints[0]->useLimits());
  p->transform()->SetLocalScale({-1, 1, 1});
  head->SetHingeLimits({-10, 40}, 0, false);
  EXPECT_FLOAT_EQ(head->joints[0]->limits().min, 10);
  EXPECT_FLOAT_EQ(head->joints[0]->limits().max, -40);
  EXPECT_FALSE(head->joints[0]->useLimits());
  head->SetHingeLimits({1, 2}, 7, true);  // past the end: nothing
  EXPECT_FLOAT_EQ(head->joints[0]->limits().min, 10);
}

TEST_F(RagdollTest, HingeBrokenByForceDismembersEvenInTheFirstHalfSecond) {
  // The reporter has to be running before the joint breaks, because the test later reads the
  // message back from its file.
  CrashReporter::Init();
  Player* p = Spawn();
  // Keeps the break inside the first half second after spawning, the period this test is about.
  Seconds(0.2f);
  BalanceHip* forearm = p->rightHandLow.Get();
  // Capturing starts before the impulse, so the error logged during the break is caught.
  LogCapture log(LogType::Error);
  forearm->rb->AddForce({0, 40}, ForceMode2D::Impulse);
  Seconds(0.1f);
  EXPECT_TRUE(forearm->isDismembered);
  EXPECT_TRUE(log.Contains("joint broke, segment detached: RightForearm")) << "the error log";
  std::ifstream crash(CrashReporter::FilePath());
  // The extra parentheses round the first iterator stop the line from being parsed as a function
  // declaration.
  std::string crashLog((std::istreambuf_iterator<char>(crash)), std::istreambuf_iterator<char>());
  EXPECT_NE(crashLog.find("joint broke, segment detached: RightForearm"), std::string::npos) << crashLog;
  EXPECT_EQ(forearm->transform()->parent(), nullptr);
  EXPECT_TRUE(p->isDismembered);
  EXPECT_TRUE(p->isAlive) << "a forearm is not important";
  // Either outcome is accepted: the joint list was emptied, or its entry now refers to a destroyed
  // joint.
  EXPECT_TRUE(forearm->joints.empty() || !forearm->joints[0]);
  Seconds(1);
  EXPECT_TRUE(p->active()) << "the rest keeps its balance";
}

// Counterpart of the forearm test: the head is an important segment, so its loss ends the
// character's life as well as detaching the part.
TEST_F(RagdollTest, LosingTheHeadKills) {
  Player* p = Spawn();
  Seconds(1);
  p->head->rb->AddForce({0, 300}, ForceMode2D::Impulse);
  Seconds(0.1f);
  EXPECT_TRUE(p->head->isDismembered);
  EXPECT_FALSE(p->isAlive);
}

TEST_F(RagdollTest, ShotWithoutBulletForceDivisorStillDamages) {
  Player* p = Spawn();
  Seconds(0.5f);
  // Set to zero before the shot, so the damage has to come through whatever happens to the push:
  // 100 health less 30 leaves 70.
  p->damageForceBullet = 0;
  p->bodyHigh->gameObject()->SendMessage("Shot", Shot{{1, 0}, {0, 1.3f}, 30, {}});
  EXPECT_FLOAT_EQ(p->health, 70);
  // With resistance 50 a hit of 20 takes off 10, so health goes from 70 to 60.
  p->bodyHigh->resistance = 50;
  p->bodyHigh->TakeDamage(20);
  EXPECT_FLOAT_EQ(p->health, 60);
}

// Ways a character is handled in the sandbox, each acting on a freshly spawned, standing character.
struct Handling {
  const char* name;
  // A plain function pointer, so the case lambdas must not capture anything. The function has to
  // simulate enough time itself, as the tests check right after it returns.
  void (*act)(Player* p);
};
// gtest finds this by argument lookup and prints the case name in its output instead of the raw
// bytes of two pointers.
void PrintTo(const Handling& h, std::ostream* out) { *out << h.name; }

// Number of segments that came off.
int Lost(const Player* p) {
  int lost = 0;
  // A reference to a destroyed segment tests false and is not counted, so a limb must still exist
  // when the count is made.
  for (const Ref<BalanceHip>& hip : p->hips) lost += hip && hip->isDismembered;
  return lost;
}

void Step() { Engine::Tick(0.02f); }
void RunFor(float seconds) {
  // Adding a half rounds to the nearest step. Plain truncation could drop one when the division
  // lands just below a whole number; 3 s must give 150 steps.
  for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) Step();
}

// The whole body raised by height and sent off with a velocity, then left to land.
void Launch(Player* p, float height, Vec2 velocity) {
  // Moving all segments by one offset and giving them one velocity keeps their relative places, so
  // the launch itself puts no strain on the joints.
  for (const Ref<BalanceHip>& hip : p->hips) {
    hip->transform()->SetPosition(hip->transform()->position() + Vec3{0, height, 0});
    hip->rb->SetVelocity(velocity);
  }
  RunFor(3);
}

// A drag with the catalogue's target joint: lifted by 2 units, then swung round a 2 by 1 ellipse in 2 s.
void DragBy(BalanceHip* part) {
  auto* joint = part->gameObject()->AddComponent<TargetJoint2D>();
  // The force limit of a real drag, so the result speaks for what a user can do to a character.
  joint->SetMaxForce(DragCustom::kDefaultForce);
  Vec3 at = part->transform()->position();
  // Starting the target at the part's own position avoids a yank on the first step.
  joint->SetTarget({at.x, at.y});
  // Half a second of lifting, 0.08 units per step; the last target is 1.92 units up.
  for (int i = 0; i < 25; ++i) {
    joint->SetTarget({at.x, at.y + i * 0.08f});
    Step();
  }
  // 100 steps make a full turn, so 200 steps go round twice in 4 s. The path starts at the top of
  // the ellipse, 3 units above the starting point.
  for (int i = 0; i < 200; ++i) {
    float turn = i * 0.02f * Mathf::PI;
    joint->SetTarget({at.x + 2 * std::sin(turn), at.y + 2 + std::cos(turn)});
    Step();
  }
  // Removing the joint lets go of the body, and the fall that follows is part of the handling
  // under test.
  Destroy(joint);
  RunFor(3);
}

class OrdinaryHandlingTest : public RagdollTest, public ::testing::WithParamInterface<Handling> {};

TEST_P(OrdinaryHandlingTest, TakesNoLimbOff) {
  Player* p = Spawn();
  RunFor(1);
  GetParam().act(p);
  EXPECT_EQ(Lost(p), 0) << GetParam().name;
  EXPECT_TRUE(p->isAlive);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrdinaryHandlingTest,
                         ::testing::Values(Handling{"Stand", [](Player*) { RunFor(3); }},
                                           Handling{"Walk",
                                                    [](Player* p) {
                                                      p->Walk();
                                                      RunFor(6);
                                                    }},
                                           Handling{"SitAndJump",
                                                    [](Player* p) {
                                                      p->Sit();
                                                      RunFor(2);
                                                      p->Jump();
                                                      // No step runs between the two calls, so the second
                                                      // arrives before physics has answered the first.
                                                      p->Jump();
                                                      RunFor(2);
                                                    }},
                                           Handling{"DraggedByTheHand",
                                                    [](Player* p) { DragBy(p->rightHandLow.Get()); }},
                                           Handling{"DraggedByTheHead", [](Player* p) { DragBy(p->head.Get()); }},
                                           Handling{"DraggedByTheChest", [](Player* p) { DragBy(p->bodyHigh.Get()); }},
                                           Handling{"DraggedByTheFoot", [](Player* p) { DragBy(p->leftFoot.Get()); }},
                                           // as high as the top of the sandbox's view above the ground
                                           Handling{"DroppedFromEightUnits",
                                                    [](Player* p) {
                                                      Launch(p, 8, {0, 0});
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

class StrongImpactTest : public RagdollTest, public ::testing::WithParamInterface<Handling> {};

TEST_P(StrongImpactTest, TakesALimbOff) {
  Player* p = Spawn();
  RunFor(1);
  GetParam().act(p);
  // Which joints give way is left open; one lost segment is enough.
  EXPECT_GE(Lost(p), 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, StrongImpactTest,
                         ::testing::Values(Handling{"HardThrowIntoTheGround",
                                                    [](Player* p) {
                                                      // Starts lower than the ordinary drop but already
                                                      // moving down at 25 units per second, so the speed
                                                      // at impact makes the difference.
                                                      Launch(p, 3, {12, -25});
                                                    }},
                                           Handling{"HeavyCrateFromEightUnits",
                                                    [](Player*) {
                                                      auto* crate = new GameObject("Crate");
                                                      // Placed over x 0, where the character stands, so it
                                                      // falls onto it from rest.
                                                      crate->transform()->SetPosition({0, 8});
                                                      auto* body = crate->AddComponent<Rigidbody2D>();
                                                      crate->AddComponent<BoxCollider2D>()->SetSize({1.2f, 1.2f});
                                                      body->SetMass(30);
                                                      RunFor(3);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
