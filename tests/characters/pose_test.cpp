#include <gtest/gtest.h>

#include "tests/characters/ragdoll_fixture.h"

namespace game::test {
namespace {

float ThighRotation(const BalanceHip* hip) { return Mathf::Repeat(hip->rb->rotation(), 360); }

TEST_F(RagdollTest, SitAndStandChangeThePose) {
  Player* p = Spawn();
  Seconds(1);
  float standingPelvis = p->bodyLow->transform()->position().y;
  p->Sit();
  EXPECT_TRUE(p->isSitting);
  EXPECT_FLOAT_EQ(p->leftHighLeg->restingAngleTemp, -90);
  EXPECT_TRUE(p->rightHighLeg->joints[0]->useLimits());
  Seconds(1.5f);
  EXPECT_NEAR(Mathf::DeltaAngle(ThighRotation(p->leftHighLeg.Get()), 0), 0, 3);
  EXPECT_LT(p->bodyLow->transform()->position().y, standingPelvis - 0.2f) << "sits lower";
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
  EXPECT_FLOAT_EQ(knee->limits().min, 30);
  EXPECT_FLOAT_EQ(knee->limits().max, -60);
  EXPECT_TRUE(p->isSitting);
  EXPECT_FLOAT_EQ(p->leftHighLeg->restingAngleTemp, 90);
  EXPECT_FALSE(p->leftHighLeg->joints[0]->useLimits());
  p->Flip();
  EXPECT_FLOAT_EQ(knee->limits().min, -30);
  EXPECT_FLOAT_EQ(knee->limits().max, 60);
  EXPECT_FLOAT_EQ(p->leftHighLeg->restingAngleTemp, -90);
}

TEST_F(RagdollTest, FlippedCharacterStandsFacingLeft) {
  Player* p = Spawn();
  Seconds(1);
  p->Flip();
  Seconds(3);
  EXPECT_TRUE(p->active());
  EXPECT_NEAR(HeadHeight(p), kStandingHead, 0.15f);
  EXPECT_LT(WorstTilt(p), 2.f);
}

TEST_F(RagdollTest, WalkingSwingsTheLegsAndMovesTheCharacter) {
  Player* p = Spawn();
  Seconds(1);
  float startX = p->bodyLow->transform()->position().x;
  p->Walk();
  EXPECT_TRUE(p->isWalking);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(p->rightHighLeg->restingAngleTemp, 50);
  EXPECT_FLOAT_EQ(p->leftHighLeg->restingAngleTemp, -50);
  Seconds(6);
  EXPECT_GT(p->bodyLow->transform()->position().x - startX, 0.1f) << "steps forward";
  EXPECT_TRUE(p->active());
  float right = p->rightHighLeg->restingAngleTemp;
  p->Walk();
  EXPECT_FALSE(p->isWalking);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(p->rightHighLeg->restingAngleTemp, right) << "legs stay where they were";
  EXPECT_FALSE(p->walkCoroutine);
}

TEST_F(RagdollTest, StandStopsWalkingAndStartWalkResumes) {
  Player* p = Spawn();
  Seconds(1);
  p->Walk();
  Seconds(0.3f);
  p->Stand();
  EXPECT_FALSE(p->isWalking);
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
  float y = p->bodyMiddle->transform()->position().y;
  p->Jump();
  EXPECT_FALSE(p->isSitting);
  Frames(3);
  EXPECT_LT(p->bodyMiddle->rb->velocity().y, 3.f);
  EXPECT_NEAR(p->bodyMiddle->transform()->position().y, y, 0.2f);
}

}  // namespace
}  // namespace game::test
