/*
 * Checks how a whole character keeps, loses and regains its balance. The tests spawn one, disturb
 * it through an impulse, a switch call or a paused clock, let simulated time pass and compare
 * posture and component state. Time matters throughout: restoring is staged over several seconds,
 * and switching is limited by how recently the same switch was used. The last test covers scaling,
 * which works from values recorded per segment.
 */
#include <gtest/gtest.h>

#include "characters/foot_on_ground.h"
#include "characters/health_bar.h"
#include "tests/characters/ragdoll_fixture.h"

namespace game::test {
namespace {

TEST_F(RagdollTest, SpawnedCharacterStandsForTenSeconds) {
  Player* p = Spawn();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->hips.size(), 15u);
  Seconds(10);
  EXPECT_TRUE(p->active());
  EXPECT_TRUE(AllEnabled(p));
  EXPECT_NEAR(HeadHeight(p), kStandingHead, 0.1f);
  EXPECT_LT(WorstTilt(p), 2.f);
  EXPECT_TRUE(p->leftFoot->GetComponentInChildren<FootOnGround>()->OnGround);
}

TEST_F(RagdollTest, BothTemplatesStand) {
  // The two stand four units apart so that neither can lean on or push the other.
  Player* a = Spawn(-2);
  Player* b = Spawn(2, "Items/Characters/CharacterWorker");
  ASSERT_TRUE(a && b);
  Seconds(3);
  EXPECT_NEAR(HeadHeight(a), kStandingHead, 0.1f);
  EXPECT_NEAR(HeadHeight(b), kStandingHead, 0.1f);
}

TEST_F(RagdollTest, StrongPushFellsAndStagedRestoreStandsItUpAgain) {
  Player* p = Spawn();
  ASSERT_NE(p, nullptr);
  Seconds(1);
  p->bodyHigh->rb->AddForce({60, 40}, ForceMode2D::Impulse);
  Seconds(0.5f);
  EXPECT_FALSE(p->active()) << "both feet left the ground";
  Seconds(2);
  EXPECT_LT(HeadHeight(p), 1.f) << "limp body lies on the ground";
  // The staged restore is already under way while the body still lies limp.
  EXPECT_TRUE(Routines::IsRunning(p->balanceCoroutine));
  // 3 s wait, then one segment every 0.3 s.
  Seconds(3 + 15 * 0.3f + 3);
  EXPECT_TRUE(p->active());
  EXPECT_TRUE(AllEnabled(p));
  EXPECT_LT(WorstTilt(p), 2.f);
  EXPECT_NEAR(HeadHeight(p), kStandingHead, 0.15f);
}

TEST_F(RagdollTest, ImmediateReactivationAfterBlastIsSoft) {
  Player* p = Spawn();
  Seconds(1);
  // A non-zero angle, so that the reset to 0 checked below can be seen to happen.
  p->leftHighLeg->restingAngleTemp = 30;
  p->DeactivateBalance();
  EXPECT_FALSE(p->active());
  Seconds(0.2f);
  p->ActivateBalanceWithoutDelay();
  EXPECT_TRUE(p->active());
  for (const Ref<BalanceHip>& hip : p->hips) {
    EXPECT_FLOAT_EQ(hip->force, 15);
    EXPECT_FLOAT_EQ(hip->restingAngleTemp, 0);
  }
}

// On and off keep separate clocks. Off and on at time 0 both pass, off at 0.04 s is refused, and
// off at 0.14 s is accepted because 0.1 s has gone by since the last accepted one.
TEST_F(RagdollTest, SwitchesAreRateLimited) {
  Player* p = Spawn();
  Seconds(1);
  p->DeactivateBalance();
  p->ActivateBalanceWithoutDelay();  // at once: allowed, the clocks start far in the past
  EXPECT_TRUE(p->active());
  Seconds(0.04f);
  p->DeactivateBalance();
  EXPECT_TRUE(p->active()) << "second switch-off within 0.1 s";
  Seconds(0.1f);
  p->DeactivateBalance();
  EXPECT_FALSE(p->active());
}

// Walks the count through 0, 1, 2 and back to 1 enabled segments; only 2 counts as active.
TEST_F(RagdollTest, ActiveNeedsTwoEnabledSegments) {
  auto* g = new GameObject("Stub");
  Player* p = g->AddComponent<Player>();
  EXPECT_FALSE(p->active());
  p->hips.emplace_back(g->AddComponent<BalanceHip>());
  EXPECT_FALSE(p->active());
  p->hips.emplace_back(g->AddComponent<BalanceHip>());
  EXPECT_TRUE(p->active());
  p->hips[1]->SetEnabled(false);
  EXPECT_FALSE(p->active());
}

TEST_F(RagdollTest, PausedWorldHasOnlyTheWholeBodyCollider) {
  Player* p = Spawn();
  Seconds(1);
  // Frames still run at time scale 0, which is how the colliders get swapped during the pause.
  Time::timeScale = 0;
  // Even a segment disabled during the pause must get its collider back on resuming.
  p->hips[5]->SetEnabled(false);  // goes limp while paused
  Frames(2);
  EXPECT_TRUE(p->commonCollider->enabled());
  for (const Ref<BalanceHip>& hip : p->hips) EXPECT_FALSE(hip->_collider->enabled());
  Time::timeScale = 1;
  Frames(2);
  EXPECT_FALSE(p->commonCollider->enabled());
  for (const Ref<BalanceHip>& hip : p->hips) EXPECT_TRUE(hip->_collider->enabled()) << hip->name();
}

TEST_F(RagdollTest, ScalingStartsFromRecordedDefaultsPerSegment) {
  Player* p = Spawn();
  Seconds(0.1f);
  ASSERT_EQ(p->_defaultMassList.size(), 15u);
  // Copies taken before any scaling, to compare against later.
  std::vector<float> mass = p->_defaultMassList, breakForce = p->_defaultBreakForce;
  p->IncreaseProprieties(2);
  // Scaling by 2 and then 0.5 must give half the default mass; if the factors compounded, the mass
  // would be back at its default.
  p->IncreaseProprieties(0.5f);
  for (size_t i = 0; i < p->hips.size(); ++i) EXPECT_FLOAT_EQ(p->hips[i]->rb->mass(), mass[i] * 0.5f);
  EXPECT_FLOAT_EQ(p->health, 50);
  ASSERT_TRUE(p->healthSlider);
  p->healthSlider->SetHealth(20, 100, HealthBar::kHealthy);  // the bar shows a hurt character
  p->IncreaseProprieties(0.5f);                              // the bar shows the new, full health at once
  EXPECT_FLOAT_EQ(p->healthSlider->transform()->localScale().x, p->healthSlider->MaxSliderValue());
  // A lost limb leaves a hole; the segments after it keep their own defaults.
  DestroyImmediate(p->hips[5]->gameObject());
  p->IncreaseProprieties(3);
  // The list keeps its hole at index 5, so segment 6 still pairs with default 6. If the entries
  // closed up, each later segment would take its neighbour's values.
  for (size_t i = 6; i < p->hips.size(); ++i) {
    EXPECT_FLOAT_EQ(p->hips[i]->rb->mass(), mass[i] * 3) << i;
    // Entries with a negative recorded force are skipped before joints[0] is read.
    if (breakForce[i] >= 0) {
      EXPECT_FLOAT_EQ(p->hips[i]->joints[0]->breakForce(), breakForce[i] * 3) << i;
    }
  }
}

}  // namespace
}  // namespace game::test
