#include <gtest/gtest.h>

#include "tests/characters/ragdoll_fixture.h"

namespace game::test {
namespace {

struct BalanceCase {
  const char* name;
  float from;      // body rotation before the step
  float rest;      // restingAngleTemp
  bool reverse;
  float force;
  float expected;  // rotation after one step
};

class BalanceStepTest : public RagdollTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(BalanceStepTest, TurnsTheShorterWayByItsGain) {
  const BalanceCase& k = GetParam();
  auto* g = new GameObject("Segment");
  auto* body = g->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  g->AddComponent<BoxCollider2D>();
  auto* hip = g->AddComponent<BalanceHip>();
  Frames(1);
  body->SetRotation(k.from);
  hip->force = k.force;
  hip->isReverse = k.reverse;
  hip->Balance(k.rest);
  Frames(1);
  EXPECT_NEAR(Mathf::DeltaAngle(body->rotation(), k.expected), 0, 0.05f) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceStepTest,
    ::testing::Values(BalanceCase{"upright from 0", 0, 0, false, 750, -90},
                      BalanceCase{"reversed", 0, 0, true, 750, 90},
                      BalanceCase{"rest 90", 0, 90, false, 750, 180},
                      BalanceCase{"190 away turns by -170", 80, 0, false, 750, -90},
                      BalanceCase{"force 5 closes a tenth", 0, 0, false, 5, -9}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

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
  Player* p = Spawn();
  Seconds(0.2f);
  BalanceHip* forearm = p->rightHandLow.Get();
  forearm->rb->AddForce({0, 40}, ForceMode2D::Impulse);
  Seconds(0.1f);
  EXPECT_TRUE(forearm->isDismembered);
  EXPECT_EQ(forearm->transform()->parent(), nullptr);
  EXPECT_TRUE(p->isDismembered);
  EXPECT_TRUE(p->isAlive) << "a forearm is not important";
  EXPECT_TRUE(forearm->joints.empty() || !forearm->joints[0]);
  Seconds(1);
  EXPECT_TRUE(p->active()) << "the rest keeps its balance";
}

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
  p->damageForceBullet = 0;
  p->bodyHigh->gameObject()->SendMessage("Shot", Shot{{1, 0}, {0, 1.3f}, 30, {}});
  EXPECT_FLOAT_EQ(p->health, 70);
  p->bodyHigh->resistance = 50;
  p->bodyHigh->TakeDamage(20);
  EXPECT_FLOAT_EQ(p->health, 60);
}

}  // namespace
}  // namespace game::test
