// The explosion service stepped in a real world: fall-off and reach of the push, chain delays, the
// destroy threshold, shared character damage, bodies that are never kicked, and the parallel kick.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/jobs/parallel_for.h"
#include "tests/weapons/explosion_fixture.h"
#include "vehicles/block_entity.h"
#include "vehicles/vehicle.h"
#include "weapons/explosion_job.h"
#include "weapons/explosive_utils.h"

namespace game::test {
namespace {

// Each test lists bodies through Body or With, steps the world once, fires one of the static
// ExplosiveUtils blasts and reads back velocity, health or fuse. What ExplodeAtPoint, the black
// hole and the acid blast do to a velocity is read after one more step, while the velocities set
// by the grenade's and the barrel's blasts are read straight after the call. The case structs feed
// parameterised fixtures, so a new force or distance is a new row. The last test needs no scene:
// it fills an ExplosionJob by hand and runs it through both loops.
struct PushCase {
  const char* name;
  float distance;
  float force;
  int direction;  // sign of the x velocity after one step: away (+1), none (0), toward (-1)
};

class ExplosionPush : public ExplosionTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ExplosionPush, FallsToZeroAtTheRadiusAndNeverPullsBeyond) {
  Rigidbody2D* body = Body({GetParam().distance, 0});
  Frames(1);
  ExplosiveUtils::ExplodeAtPoint({0, 0}, 10, GetParam().force);
  Frames(1);
  float vx = body->velocity().x;
  // The two comparisons subtract to +1, 0 or -1, and a speed within 1e-4 counts as none, so
  // rounding at the radius is not taken for a push.
  EXPECT_EQ((vx > 1e-4f) - (vx < -1e-4f), GetParam().direction) << "vx " << vx;
}

// A plain linear fall-off, 1 - 15 / 10, would be -0.5 beyond the radius and turn a push into a
// pull. The cases at 15 hold that down for both signs of the force.
INSTANTIATE_TEST_SUITE_P(Distances, ExplosionPush,
                         ::testing::Values(PushCase{"Inside", 5, 100, 1}, PushCase{"AtTheRadius", 10, 100, 0},
                                           PushCase{"Beyond", 15, 100, 0}, PushCase{"BlackHoleInside", 5, -100, -1},
                                           PushCase{"BlackHoleBeyond", 15, -100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplosionTest, TheBlackHoleDrawsBodiesInFromTheColliders) {
  Rigidbody2D* body = Body({4, 0});
  body->GetComponent<PhysicalItem>()->shouldReactToWorld = false;  // the black hole works from colliders
  Frames(1);
  ExplosiveUtils::ExplodeAtPointblackHole({0, 0}, 10, -100);
  Frames(1);
  // The body sits at positive x and the blast at the origin, so a negative velocity points inward.
  EXPECT_LT(body->velocity().x, 0);
}

TEST_F(ExplosionTest, ChainDelaysGrowWithDistanceFromAFifthToThreeSeconds) {
  struct Case {
    float distance, delay;
  };
  // The values fit a tenth of a second per unit, held between 0.2 and 3: 12 gives 1.2, while 1
  // would give 0.1 and 50 would give 5. The blast radius of 60 keeps the farthest bomb in range.
  const Case cases[] = {{1, 0.2f}, {12, 1.2f}, {50, 3}};
  std::vector<CountingExplosive*> bombs;
  for (const Case& c : cases) bombs.push_back(With<CountingExplosive>({c.distance, 0}));
  Frames(1);
  ExplosiveUtils::ExplodeAtPoint({0, 0}, 60, 10);
  // The world's clock runs on from bomb to bomb while waited restarts, so each bomb is compared
  // with the gap since the previous one: 0.2, then 1.0, then 1.8. The cases must therefore stay
  // sorted by delay.
  for (std::size_t i = 0; i < bombs.size(); ++i) {
    float waited = 0;
    // The cap of 5 seconds turns a bomb that never goes off into a failed expectation instead of
    // an endless loop.
    while (bombs[i]->explosions == 0 && waited < 5) {
      Frames(1);
      waited += 0.02f;
    }
    EXPECT_NEAR(waited, cases[i].delay - (i ? cases[i - 1].delay : 0), 0.03f) << "distance " << cases[i].distance;
  }
}

// ignite picks the barrel's blast over the grenade's. explosiveSetOff is checked as a lit fuse,
// not as an explosion.
struct ThresholdCase {
  const char* name;
  bool ignite;
  float force;
  bool blockDestroyed, vehicleWrecked, explosiveSetOff;
};

class ExplosionThreshold : public ExplosionTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ExplosionThreshold, BreaksBlocksAndWrecksVehiclesFromFifteenHundred) {
  const ThresholdCase& c = GetParam();
  auto* block = With<BlockEntity>({2, 0});
  // A Ref can still be asked whether its object lives after the wreck has been destroyed; a raw
  // pointer could not.
  Ref<GameObject> vehicle = With<Vehicle>({-2, 0})->gameObject();
  auto* bomb = With<CountingExplosive>({0, 2});
  Frames(1);
  const float healthBefore = block->health;
  if (c.ignite) ExplosiveUtils::ExplodeAtPointAndIgnite({0, 0}, 10, c.force, 30);
  else ExplosiveUtils::ExplodeAtPointAndTakeHealth({0, 0}, 10, c.force, 30);
  EXPECT_EQ(block->destroyed, c.blockDestroyed);
  if (!c.blockDestroyed) {
    EXPECT_FLOAT_EQ(block->health, healthBefore - 30);
  }
  EXPECT_EQ(bomb->IsFuseLit(), c.explosiveSetOff);
  // The block and the fuse are read before this step, the vehicle after it, because its removal
  // shows only once a frame has run.
  Frames(1);
  EXPECT_EQ(!vehicle.IsAlive(), c.vehicleWrecked);
}

// The forces straddle the threshold. The blasts differ in one column: at 1500 the grenade's leaves
// the explosive's fuse unlit and the barrel's lights it.
INSTANTIATE_TEST_SUITE_P(Forces, ExplosionThreshold,
                         ::testing::Values(ThresholdCase{"Grenade1499", false, 1499, false, false, true},
                                           ThresholdCase{"Grenade1500", false, 1500, true, true, false},
                                           ThresholdCase{"Barrel1499", true, 1499, false, false, true},
                                           ThresholdCase{"Barrel1500", true, 1500, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplosionTest, ACharacterWithEverySegmentInRangeLosesExactlyTheDamage) {
  TestCharacter grenadeVictim = ListedCharacter({-3, 8});
  TestCharacter barrelVictim = ListedCharacter({3, 8});
  // The victims stand 6 apart and each blast reaches 5, so neither blast touches the other's
  // victim. Damage arrives through many segments, yet the shares must add up to 40, not to 40 per
  // segment.
  ExplosiveUtils::ExplodeAtPointAndTakeHealth({-3, 5}, 5, 100, 40);
  ExplosiveUtils::ExplodeAtPointAndIgnite({3, 5}, 5, 100, 40);
  EXPECT_NEAR(grenadeVictim.player->health, 60, 1e-3f);
  EXPECT_NEAR(barrelVictim.player->health, 60, 1e-3f);
  for (HipCollider* segment : barrelVictim.surfaces) EXPECT_TRUE(segment->isBurning);
}

TEST_F(ExplosionTest, StaticAndMasslessBodiesAreNeverKicked) {
  Rigidbody2D* wall = Body({2, 0}, RigidbodyType2D::Static);
  Rigidbody2D* lift = Body({-2, 0}, RigidbodyType2D::Kinematic);
  lift->SetVelocity({0, 1});
  Rigidbody2D* crate = Body({0, -2});
  Frames(1);
  ExplosiveUtils::ExplodeAtPointAndTakeHealth({0, 0}, 10, 100, 10);
  ExplosiveUtils::ExplodeAtPointAndIgnite({0, 0}, 10, 100, 10);
  EXPECT_EQ(wall->velocity(), Vec2{});
  EXPECT_EQ(lift->velocity(), (Vec2{0, 1}));
  EXPECT_TRUE(std::isfinite(crate->velocity().y));
  // For the grenade's blast the seed is 100 up and the kick (1 - 2 / 10) × 100 = 80 down, which
  // leaves 20 up.
  EXPECT_GT(crate->velocity().y, 0) << "the seed always points up";
}

TEST_F(ExplosionTest, TheKickReplacesVelocitiesAwayFromTheBlastWithinTheRadiusOnly) {
  Rigidbody2D* right = Body({3, 0});
  Rigidbody2D* left = Body({-3, 0});
  Rigidbody2D* far = Body({250, 0});
  Frames(1);
  // This velocity heads into the blast. A kick that added to it would end at 148.5 instead of
  // 198.5.
  right->SetVelocity({-50, 0});
  far->SetVelocity({0, 7});
  ExplosiveUtils::ExplodeAtPointAndTakeHealth({0, 0}, 200, 100, 0);
  // Seed (100, 1), kick |1 - 3/200| × 100 outward: the old velocity is gone.
  EXPECT_NEAR(right->velocity().x, 100 + 98.5f, 1e-2f);
  EXPECT_NEAR(right->velocity().y, 1, 1e-4f);
  EXPECT_NEAR(left->velocity().x, -(100 + 98.5f), 1e-2f);
  // The fall-off |1 - 250 / 200| is 0.25, not zero, so it does not spare this body by itself; the
  // radius has to.
  EXPECT_EQ(far->velocity(), (Vec2{0, 7})) << "beyond the radius even at 200";
}

TEST_F(ExplosionTest, AGrenadeGivesAVehicleAFifthOfItsKick) {
  Rigidbody2D* car = With<Vehicle>({3, 0})->GetComponent<Rigidbody2D>();
  Frames(1);
  ExplosiveUtils::ExplodeAtPointAndTakeHealth({0, 0}, 10, 100, 0);
  // The fall-off at 3 of 10 is 0.7, and the fifth applies to seed and kick together: 0.2 × 170 =
  // 34.
  EXPECT_NEAR(car->velocity().x, 0.2f * (100 + 70), 1e-2f);
}

TEST_F(ExplosionTest, TheGrenadeLogsItsCandidatesTheirSeedsAndEachKick) {
  With<Vehicle>({3, 0});
  Body({0, -3});  // listed before the vehicle, which lists itself again when it wakes
  Frames(1);
  // The log level is shared by the whole program, so it is put back before the check.
  const LogType level = Log::GetLevel();
  Log::SetLevel(LogType::Debug);
  LogCapture log(LogType::Debug);
  ExplosiveUtils::ExplodeAtPointAndTakeHealth({0, 0}, 10, 100, 0);
  ExplosiveUtils::ExplodeAtPointAndIgnite({0, 0}, 10, 100, 0);
  Log::SetLevel(level);
  // The count comes first, then y before x for each candidate: the crate straight below, then the
  // vehicle level with the blast. One kick line for each follows in the same order.
  const std::vector<std::string> expected = {
      "2", "Velocity y100", "Velocity x0.7", "Velocity y1", "Velocity x100", "explode", "vehicle explode"};
  EXPECT_EQ(log.lines, expected) << "the barrel's blast writes nothing";
}

struct AcidCase {
  const char* name;
  float force;
  bool wounds;
  int direction;  // sign of the block's x velocity after one step
};

class AcidBlast : public ExplosionTest, public ::testing::WithParamInterface<AcidCase> {};

TEST_P(AcidBlast, WoundsAboveAHundredAndPullsWithANegativeForce) {
  auto* block = With<BlockEntity>({5, 0});
  Frames(1);
  ExplosiveUtils::ExplodeAtPointAndDissolveWithAcid({0, 0}, 10, GetParam().force, 10);
  EXPECT_EQ(block->health < 100, GetParam().wounds);
  Frames(1);
  float vx = block->GetComponent<Rigidbody2D>()->velocity().x;
  EXPECT_EQ((vx > 0) - (vx < 0), GetParam().direction) << "vx " << vx;
}

// 100 itself does not wound. -200 does, so a negative force is not taken as a weak one.
INSTANTIATE_TEST_SUITE_P(Forces, AcidBlast,
                         ::testing::Values(AcidCase{"Hundred", 100, false, 1}, AcidCase{"AboveAHundred", 101, true, 1},
                                           AcidCase{"Negative", -200, true, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExplosionJobLoop, ParallelAndSerialLoopsGiveEqualVelocities) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-30, 30), mass(0.1f, 5);
  ExplosionJob parallel;
  parallel.explosionPosition = {1, 2, 0};
  parallel.explosionForce = 900;
  parallel.explosionRadius = 25;
  for (int i = 0; i < 50000; ++i) {
    parallel.objectPositions.push_back({spread(random), spread(random), 0});
    parallel.objectVelocities.push_back({spread(random), spread(random), 0});
    parallel.objectMasses.push_back(mass(random));
  }
  // Copied before either run, because Run and RunSerial overwrite the velocities in place.
  ExplosionJob serial = parallel;
  const std::size_t limit = engine::ParallelFor::serialLimit;
  // A limit of 0 sends the job down the parallel path. The limit is static, so it is restored at
  // once for later tests.
  engine::ParallelFor::serialLimit = 0;
  parallel.Run();
  engine::ParallelFor::serialLimit = limit;
  serial.RunSerial();
  // Equality is exact, with no tolerance: a body's result must not depend on the order in which
  // threads reach it.
  EXPECT_EQ(parallel.objectVelocities, serial.objectVelocities);
}

}  // namespace
}  // namespace game::test
