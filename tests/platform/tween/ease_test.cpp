/*
 * Checks the pure functions behind tweening: ease shapes, keyframe curves and Perlin noise. They
 * need no engine and no frames, so each test calls them directly and compares the result with
 * values worked out by hand.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include "platform/tween/animation_curve.h"
#include "platform/core/math.h"
#include "platform/tween/perlin_noise.h"

using namespace engine;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it covers only eases placed between Linear and InOutBounce.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-5);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-5);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 2), 1, 1e-5);  // clamped
  }
}

TEST(Ease, MidpointsOfKnownShapes) {
  // Expected values follow from the formulas: InOutQuad at 0.25 is 2 · 0.25² = 0.125, InExpo at
  // 0.5 is 2^-5 = 1/32, and InCirc at 0.6 is 1 - √(1 - 0.36) = 0.2.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InQuint, 0.5f, 0.03125f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1 / 3.f, 0.5f},   {Ease::InExpo, 0.5f, 1 / 32.f},  {Ease::OutBounce, 1 / 2.75f, 1},
      {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InCirc, 0.6f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5);
  }
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0);      // pulls back first
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1);     // overshoots
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1);  // springs past the end
}

TEST(AnimationCurve, EvaluatesKeysAndHermiteSegments) {
  // A key is time, value, in tangent, out tangent.
  AnimationCurve c({{0, 0, 0, 0}, {1, 2, 0, 0}, {2, 0, -4, -4}});
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);  // flat tangents: smoothstep midpoint
  // The smoothstep 3s² - 2s³ at s = 0.25 is 0.15625, scaled by the rise of 2 to 0.3125.
  EXPECT_NEAR(c.Evaluate(0.25f), 2 * (3 * 0.0625f - 2 * 0.015625f), 1e-6);
  // (1, 2) → (2, 0) with out 0 and in -4: h00·2 + h11·(-4) at s = 0.5 → 1 + (-0.125)(-4)
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 1.5f);

  AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 5);
  // A quarter of the way from 1 to 5: 1 + 4 · 0.25 = 2.
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2);
  EXPECT_FLOAT_EQ(line.Evaluate(-3), 1);  // clamped
  EXPECT_FLOAT_EQ(line.Evaluate(7), 5);
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
  EXPECT_EQ(AnimationCurve({{3, 7, 0, 0}}).Evaluate(-1), 7);
}

TEST(AnimationCurve, WrapModesAndSteps) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  c.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(c.Evaluate(1.25f), 0.25f, 1e-5);
  c.postWrapMode = WrapMode::PingPong;
  // PingPong runs back after the end, so 1.25 reads the curve at 2 - 1.25 = 0.75.
  EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5);
  c.preWrapMode = WrapMode::Loop;
  EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5);

  // Infinite tangents make a step: the left value holds until the next key's time is reached.
  AnimationCurve step({{0, 1, 0, Mathf::Infinity}, {1, 3, Mathf::Infinity, 0}});
  EXPECT_EQ(step.Evaluate(0.9f), 1);
  EXPECT_EQ(step.Evaluate(1), 3);

  AnimationCurve added;
  added.AddKey(1, 10);
  // AddKey returns the index of the new key. Time 0 sorts before the existing key at 1, hence 0.
  EXPECT_EQ(added.AddKey(0, 0), 0);  // kept in time order
  EXPECT_FLOAT_EQ(added.Evaluate(1), 10);
}

TEST(PerlinNoise, StaysInRangeIsSmoothAndRepeatable) {
  float prev = Mathf::PerlinNoise(0.f, 0.3f);
  // At whole-number coordinates gradient noise is zero, which maps to the middle of the 0 to 1
  // range.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 4), 0.5f);
  bool varies = false;
  for (int i = 1; i < 2000; ++i) {
    float x = i * 0.01f;
    float v = Mathf::PerlinNoise(x, 0.3f);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 1);
    EXPECT_LT(std::abs(v - prev), 0.05f);
    // Guards against a constant 0.5, which would pass the range and smoothness checks.
    varies |= std::abs(v - 0.5f) > 0.1f;
    prev = v;
  }
  EXPECT_TRUE(varies);
  EXPECT_EQ(Mathf::PerlinNoise(1.7f, 2.2f), Mathf::PerlinNoise(1.7f, 2.2f));
}
