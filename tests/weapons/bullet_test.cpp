// Bullets: flight speed and time, damage decay and scaling, the "Shot" record, flights that cannot fly,
// the bullet ring, tracers and the ignores each flight requests and releases.
#include <cmath>

#include "foundation/collision/ignore_collision_stack_controller.h"
#include "platform/core/transform.h"
#include "tests/weapons/weapons_fixture.h"
#include "weapons/pistol.h"
#include "weapons/shot.h"
#include "weapons/traiectory_bullet.h"

namespace game::test {
namespace {

// Records the shots its object receives.
class ShotRecorder : public Behaviour {
  // A "Shot" message sent to this object reaches OnShot through this table, so the recorder has to
  // sit on the object that is hit.
  ENGINE_MESSAGES(ShotRecorder, Behaviour, MessageHandler("Shot", &ShotRecorder::OnShot))

 public:
  std::vector<Shot> shots;
  // Keeps a copy of each record in order of arrival, so a test can read the fields and the number
  // of hits after the flight is over.
  void OnShot(const Shot& shot) { shots.push_back(shot); }
};

class BulletTest : public FiringRangeTest {
 protected:
  // A loose pooled bullet launched from `at` by `weapon`.
  Bullet* Launch(Vec2 at, Vec2 direction, float speed, float distance, GameObject* weapon, float dmg = 10) {
    // The pool hands out an inactive bullet and Init switches it on. The position is set before
    // Init because the flight starts from wherever the bullet stands at that moment.
    Bullet* b = BulletPool::Current()->GetBullet();
    b->transform()->SetPosition(at);
    b->Init(direction, speed, distance, weapon, nullptr, dmg);
    return b;
  }
  // The box is 0.2 wide and 3 high: a wall at x 2 is met at x 1.9 and covers y -1.5 to 1.5. The
  // body is optional because a hit delivers its "Shot" either way, but only a body can be pushed.
  static GameObject* Wall(Vec2 at, bool withBody) {
    auto* wall = new GameObject("wall");
    wall->transform()->SetPosition(at);
    if (withBody) wall->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    wall->AddComponent<BoxCollider2D>()->SetSize({0.2f, 3});
    return wall;
  }
};

TEST_F(BulletTest, ADirectionOfLengthTwoFliesTwiceAsFastForHalfTheTime) {
  Frames(1);
  auto* weapon = new GameObject("weapon");
  Bullet* b = Launch({0, 0}, {2, 0}, 10, 10, weapon);  // 20 m/s over 10 m: 0.5 s
  // The timer is distance / (speed * length of direction) = 10 / (10 * 2).
  EXPECT_FLOAT_EQ(b->_timer, 0.5f);
  Seconds(0.2f);
  EXPECT_NEAR(b->GetComponent<Rigidbody2D>()->velocity().x, 20, 1e-3f);
  Seconds(0.2f);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  // The three waits bracket the 0.5 s timer: still flying at 0.4 s, ended at 0.54 s, which leaves
  // two steps of 0.02 s as margin.
  Seconds(0.14f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

struct DecayCase {
  const char* name;
  bool pistol;
  float flight;  // seconds
  float at;      // seconds after Init
  // Share of the launch damage that GetDamage should still return at that time.
  float percent;
};

class DamageDecay : public BulletTest, public ::testing::WithParamInterface<DecayCase> {};

TEST_P(DamageDecay, FallsWithFlightTimeDownToItsFloor) {
  Frames(1);
  auto* weapon = new GameObject("weapon");
  // The component on the firing object is the only difference between the two floor cases, so it
  // alone raises the floor from 9 to 50 percent.
  if (GetParam().pistol) weapon->AddComponent<Pistol>();
  // At speed 1 the distance in metres is also the flight time in seconds, so the case's flight can
  // be passed as the distance.
  Bullet* b = Launch({0, 0}, {1, 0}, 1, GetParam().flight, weapon, 20);
  Seconds(GetParam().at);
  // The damage has to be read in flight, so each case's time must stay below its flight time.
  ASSERT_TRUE(b->gameObject()->activeSelf());
  EXPECT_NEAR(b->GetDamage(), 20 * GetParam().percent / 100, 1e-4f);
}

// Launched with 20, the bullet should give 20 at 0.25 s and 14 at 0.55 s. The floor cases read at
// 9.5 s, just before their 10 s flight ends: 1.8 without a Pistol and 10 with one.
INSTANTIATE_TEST_SUITE_P(Flights, DamageDecay,
                         ::testing::Values(DecayCase{"FullAtAQuarterSecond", false, 1, 0.25f, 100},
                                           DecayCase{"SeventyPercentAfterThreeSteps", false, 1, 0.55f, 70},
                                           DecayCase{"RifleFloorNinePercent", false, 10, 9.5f, 9},
                                           DecayCase{"PistolFloorHalf", true, 10, 9.5f, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, AWeaponAtScaleTwoDoublesTheDamageButNotTheShotsRecord) {
  Frames(1);
  auto* weapon = new GameObject("weapon");
  weapon->transform()->SetLocalScale({2, 2, 1});
  GameObject* target = Wall({2, 0}, true);
  auto* recorder = target->AddComponent<ShotRecorder>();
  Bullet* b = Launch({0, 0}, {1, 0}, 20, 10, weapon, 15);
  // GetDamage includes the weapon's scale, 15 * 2 = 30, while the record delivered below carries
  // the 15 passed to Init.
  EXPECT_FLOAT_EQ(b->GetDamage(), 30);
  Seconds(0.3f);
  ASSERT_EQ(recorder->shots.size(), 1u);
  const Shot& shot = recorder->shots[0];
  EXPECT_FLOAT_EQ(shot.damage, 15);
  // The normal points out of the face that was hit, back against the flight.
  EXPECT_EQ(shot.normal, Vec2(-1, 0));
  EXPECT_NEAR(shot.point.x, 1.9f, 0.4f);  // one step of 0.4 m
  EXPECT_TRUE(shot.CanCrush);
  EXPECT_TRUE(shot.triggersExplosiveOverride);
  EXPECT_EQ(shot.cartridge.Get(), b);
  EXPECT_GT(target->GetComponent<Rigidbody2D>()->velocity().x, 0.1f);  // pushed along the flight
  // The flight alone would last 10 / 20 = 0.5 s, so being inactive after 0.3 s shows that the hit
  // ended it.
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(BulletTest, AColliderWithoutABodyGetsTheShotAndNoPush) {
  Frames(1);
  GameObject* wall = Wall({2, 0}, false);
  auto* recorder = wall->AddComponent<ShotRecorder>();
  Bullet* b = Launch({0, 0}, {1, 0}, 20, 10, nullptr);
  // With a null weapon the factor is 3 instead of a scale: 10 * 3 = 30.
  EXPECT_FLOAT_EQ(b->GetDamage(), 30);  // no firing object
  Seconds(0.3f);
  EXPECT_EQ(recorder->shots.size(), 1u);
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

struct DeadFlight {
  const char* name;
  Vec2 direction;
  float speed;
  float distance;
};

class FlightThatCannotFly : public BulletTest, public ::testing::WithParamInterface<DeadFlight> {};

TEST_P(FlightThatCannotFly, EndsAtOnceWithoutTimerTracerOrIgnores) {
  Frames(1);
  GameObject* wall = Wall({5, 0}, false);
  // A real collider is offered for ignoring, so the zero pair count below means that Init
  // requested nothing, not that there was nothing to request.
  std::vector<Ref<Collider2D>> ignores{Ref<Collider2D>(wall->GetComponent<Collider2D>())};
  Bullet* b = BulletPool::Current()->GetBullet();
  b->Init(GetParam().direction, GetParam().speed, GetParam().distance, nullptr, &ignores, 5);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  // Dividing by these inputs could leave infinity (10 / 0) or NaN in the timer. A NaN timer would
  // fail every ordered comparison, so a countdown tested that way would never end.
  EXPECT_FALSE(std::isnan(b->_timer));
  EXPECT_EQ(IgnoreCollisionStackController::PairCount(), 0u);
  EXPECT_EQ(tracers_->GetActivePoolSize(), 0);
}

// NaN needs its own case because a test such as speed <= 0 is false for it and would let the
// flight start.
INSTANTIATE_TEST_SUITE_P(Flights, FlightThatCannotFly,
                         ::testing::Values(DeadFlight{"ZeroSpeed", {1, 0}, 0, 10},
                                           DeadFlight{"ZeroDirection", {0, 0}, 10, 10},
                                           DeadFlight{"ZeroDistance", {1, 0}, 10, 0},
                                           DeadFlight{"NegativeDistance", {1, 0}, 10, -3},
                                           DeadFlight{"NaNSpeed", {1, 0}, NAN, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, TheRingHandsOutFreeBulletsAndAReissuedFlightIsWhole) {
  Frames(1);
  // Takes the first slot for 100 s, so the loop below receives the other 49 and the call after it
  // wraps round.
  Bullet* longFlight = Launch({0, 10}, {1, 0}, 1, 100, nullptr);  // the first slot flies on
  for (int i = 1; i < BulletPool::kSize; ++i) {
    Bullet* b = BulletPool::Current()->GetBullet();
    EXPECT_NE(b, longFlight);
    EXPECT_FALSE(b->gameObject()->activeSelf());
  }
  // Past the end of the ring the free second slot comes before the flying first one.
  Bullet* again = BulletPool::Current()->GetBullet();
  EXPECT_NE(again, longFlight);
  EXPECT_FALSE(again->gameObject()->activeSelf());

  // With all 50 flying, the one in turn is re-issued: its old end timer no longer ends it, and its old
  // tracer went back.
  for (int i = 0; i < BulletPool::kSize - 1; ++i) Launch({0, static_cast<float>(i)}, {1, 0}, 1, 100, nullptr);
  // The 49 launches fill the remaining free slots; with longFlight that makes 50 flights holding
  // one tracer each.
  EXPECT_EQ(tracers_->GetActivePoolSize(), BulletPool::kSize);
  Seconds(1);
  Bullet* reissued = Launch({0, -5}, {1, 0}, 1, 3, nullptr);  // a 3 s flight
  // A tracer kept from the interrupted flight would make this 51.
  EXPECT_EQ(tracers_->GetActivePoolSize(), BulletPool::kSize);
  Seconds(2.5f);
  EXPECT_TRUE(reissued->gameObject()->activeSelf());
  // Counted from the new launch: 2.5 s at 1 m/s. Distance carried over from the second flown
  // before would give about 3.5.
  EXPECT_NEAR(reissued->TotalDistance(), 2.5f, 0.1f);
  Seconds(1);
  EXPECT_FALSE(reissued->gameObject()->activeSelf());
}

TEST_F(BulletTest, TheTracerFollowsEveryFlightAlsoAfterAHit) {
  Frames(1);
  Wall({2, 0}, false);
  Bullet* b = Launch({0, 0}, {1, 0}, 20, 10, nullptr);
  ASSERT_NE(b->Tracer(), nullptr);
  Seconds(0.3f);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(tracers_->GetActivePoolSize(), 0);

  // The same object is launched again without going through the pool, so Init itself has to
  // restore what the hit ended, the tracer included.
  b->transform()->SetPosition({0, 5});  // above the wall
  b->Init({1, 0}, 10, 10, nullptr, nullptr, 5);
  Seconds(0.3f);
  LineRenderer* line = b->Tracer();
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->GetPosition(1).x, b->TotalDistance(), 1e-4f);
  // 0.3 s at 10 m/s is about 3 m, so the bullet has passed the wall's x of 2 and is still inside
  // its 1 s flight.
  EXPECT_GT(b->TotalDistance(), 2.5f);
  EXPECT_NEAR(line->transform()->position().x, b->transform()->position().x, 1e-4f);
}

TEST_F(BulletTest, SixtyShotsLeaveNoStrayTracerOrIgnorePair) {
  GunshotWeapon* gun = MakeGun();
  gun->FireRate = 0.01f;
  gun->BulletDistance = 6;
  Wall({4, 0}, false);
  GameObject* spared = Wall({2, 0}, false);
  Seconds(0.1f);
  // Sixty shots exceed the 50 slots, so the ring wraps and bullets are used again during the run.
  for (int i = 0; i < 60; ++i) {
    if (i % 2) gun->ignoreCollision->emplace_back(spared->GetComponent<Collider2D>());
    gun->Fire();
    Frames(1);
  }
  // Proves that pairs were really requested; without it the final zero would also pass if no
  // ignore had ever been made.
  EXPECT_GT(IgnoreCollisionStackController::PairCount(), 0u);
  Seconds(1);
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(tracers_->GetActivePoolSize(), 0);
  EXPECT_EQ(IgnoreCollisionStackController::PairCount(), 0u);
}

struct ThrowCase {
  const char* name;
  Vec2 from;
  Vec2 target;
  bool withTarget;
  int sideways;  // sign of the x velocity
};

class BallisticThrow : public BulletTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(BallisticThrow, NeverGetsANaNVelocity) {
  Physics2D::SetGravity({0, -9.81f});
  auto* g = new GameObject("ballistic");
  g->transform()->SetPosition(GetParam().from);
  g->AddComponent<Rigidbody2D>();
  g->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  auto* b = g->AddComponent<TraiectoryBullet>();
  auto* t = new GameObject("target");
  t->transform()->SetPosition(GetParam().target);
  // A null target is allowed and makes the bullet choose its throw without one.
  b->Init(GetParam().withTarget ? t->transform() : nullptr, 1, nullptr);
  Frames(2);
  Vec2 v = g->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y));
  // The difference of the two comparisons is the sign of v.x as 1, 0 or -1; anything within 1e-4
  // of zero counts as 0.
  EXPECT_EQ((v.x > 1e-4f) - (v.x < -1e-4f), GetParam().sideways);
}

// A target at the thrower's own spot has zero offset, the input most likely to divide by zero in a
// throw calculation.
INSTANTIATE_TEST_SUITE_P(Throws, BallisticThrow,
                         ::testing::Values(ThrowCase{"AtATarget", {0, 0}, {6, 0}, true, 1},
                                           ThrowCase{"AtItsOwnSpot", {1, 1}, {1, 1}, true, 0},
                                           ThrowCase{"NoTargetFromMinusFifteen", {-15, 0}, {}, false, 0},
                                           ThrowCase{"NoTargetFromTheMiddle", {0, 0}, {}, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
