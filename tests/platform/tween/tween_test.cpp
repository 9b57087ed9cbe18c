/*
 * Runs tweens frame by frame through the engine fixture and checks positions, callbacks and
 * lifetime. One frame is 0.02 s, so Frames(25) moves time on by half a second, and the expected
 * numbers follow from that. A tween is started by a static Tween call, set up by chained calls,
 * and then advanced by the frames. The returned handle stays usable after the tween has ended,
 * when IsActive turns false.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween_transform.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
class TweenTest : public EngineTest {
 protected:
  // The fixture gives no pointer to free: the object belongs to the engine's scene, and tests that
  // need it gone destroy it themselves.
  Transform* MakeTransform() { return (new GameObject("tweened"))->transform(); }
};
}  // namespace

TEST_F(TweenTest, MovesFromTheStartValueToTheEnd) {
  Transform* t = MakeTransform();
  t->SetPosition({2, 0, 0});
  int completed = 0;
  auto tw = Tween::MoveX(t, 12, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Frames(25);  // 0.5 s
  // Halfway from 2 to 12, so the tween starts at the current position and not at 0.
  EXPECT_NEAR(t->position().x, 7, 1e-4);
  EXPECT_TRUE(tw.IsPlaying());
  Frames(25);
  EXPECT_NEAR(t->position().x, 12, 1e-4);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tw.IsActive());
  // Further frames show that OnComplete does not fire again.
  Frames(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStoppedAndScaledOnesWait) {
  Transform* a = MakeTransform();
  Transform* b = MakeTransform();
  Time::timeScale = 0;
  // SetUpdate(true) makes the tween follow unscaled time, so timeScale 0 does not hold it.
  Tween::MoveX(a, 10, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
  Tween::MoveX(b, 10, 0.5f).SetEase(Ease::Linear);
  Frames(25);
  EXPECT_NEAR(a->position().x, 10, 1e-4);
  EXPECT_EQ(b->position().x, 0);
  Time::timeScale = 1;
  Frames(25);
  EXPECT_NEAR(b->position().x, 10, 1e-4);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenAfterIt) {
  Transform* t = MakeTransform();
  bool started = false;
  Tween::MoveX(t, 10, 0.2f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
  Frames(20);  // 0.4 s
  EXPECT_FALSE(started);
  // Moved during the delay, so a start value captured at creation would be 0 and not 4.
  t->SetPosition({4, 0, 0});
  Frames(10);  // 0.6 s: 0.1 s into the tween
  EXPECT_TRUE(started);
  // Halfway from 4 to 10 is 7. With the start taken too early it would be 5.
  EXPECT_NEAR(t->position().x, 7, 1e-3);
}

TEST_F(TweenTest, KilledTweenStopsAndKillWithCompleteJumpsToTheEnd) {
  Transform* t = MakeTransform();
  int completed = 0;
  auto tw = Tween::MoveX(t, 10, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Frames(10);
  tw.Kill();
  // Read after Kill, which must leave the target where it was and not call OnComplete.
  float x = t->position().x;
  Frames(50);
  EXPECT_EQ(t->position().x, x);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tw.IsActive());

  auto again = Tween::MoveX(t, 20, 1.f).OnComplete([&] { ++completed; });
  Frames(1);
  // Passing true first applies the end value and calls OnComplete, then ends the tween.
  again.Kill(true);
  EXPECT_FLOAT_EQ(t->position().x, 20);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensQuietly) {
  Transform* t = MakeTransform();
  bool called = false;
  auto tw = Tween::Move(t, {5, 5, 0}, 1.f).OnComplete([&] { called = true; }).OnUpdate([&] {});
  Frames(5);
  DestroyImmediate(t->gameObject());
  Frames(60);
  EXPECT_FALSE(called);
  EXPECT_FALSE(tw.IsActive());
  tw.Kill(true);  // harmless on a dead handle
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, LinkedObjectEndsAValueTween) {
  auto* owner = new GameObject("owner");
  float value = 0;
  // A value tween has only a setter and no target object, so SetLink is what ties its life to the
  // owner.
  Tween::To(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetLink(owner);
  Frames(5);
  Destroy(owner);
  Frames(1);
  // Sampled one frame after Destroy, when the link must already have ended the tween.
  float after = value;
  Frames(10);
  EXPECT_EQ(value, after);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTarget) {
  Transform* t = MakeTransform();
  Tween::MoveX(t, 3, 1.f);
  Tween::Rotate(t, 90, 1.f);
  EXPECT_TRUE(Tween::IsTweening(t));
  // Returns how many tweens it killed: the move and the rotation.
  EXPECT_EQ(Tween::Kill(t), 2);
  EXPECT_FALSE(Tween::IsTweening(t));
}

TEST_F(TweenTest, YoyoLoopReturnsToTheStart) {
  Transform* t = MakeTransform();
  int steps = 0, completes = 0;
  // Two loops of 0.5 s: one out to 10 and one back to the start.
  Tween::MoveX(t, 10, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  Frames(25);
  EXPECT_NEAR(t->position().x, 10, 1e-4);
  Frames(13);
  // 13 frames are 0.26 s of the 0.5 s way back: 10 · (1 - 0.52) = 4.8.
  EXPECT_NEAR(t->position().x, 4.8f, 1e-3);
  Frames(12);
  EXPECT_NEAR(t->position().x, 0, 1e-4);
  // OnStepComplete fires once per loop, OnComplete only after the last.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RestartAndIncrementalLoops) {
  Transform* a = MakeTransform();
  Transform* b = MakeTransform();
  Tween::MoveX(a, 2, 0.2f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  Tween::MoveX(b, 2, 0.2f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  Frames(25);  // 2.5 loops
  EXPECT_NEAR(a->position().x, 1, 1e-3);
  // Incremental adds each loop's distance to the next: 2 + 2 + 1 = 5 after 2.5 loops, while
  // Restart is back at 1.
  EXPECT_NEAR(b->position().x, 5, 1e-3);
  Frames(10);
  EXPECT_NEAR(a->position().x, 2, 1e-4);
  EXPECT_NEAR(b->position().x, 6, 1e-4);
}

TEST_F(TweenTest, InfiniteLoopKeepsGoingUntilKilled) {
  float v = 0;
  auto tw = Tween::To(0.f, 1.f, 0.1f, [&](float x) { v = x; }).SetLoops(-1);
  Frames(100);
  EXPECT_TRUE(tw.IsActive());
  // An endless tween has no final loop to run to, yet Kill(true) must still return and end it.
  tw.Kill(true);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, RotateTurnsTheShortestWay) {
  Transform* t = MakeTransform();
  t->SetRotation(170);
  // From 170 to -170 is 20 degrees through 180, not 340 the other way.
  Tween::Rotate(t, -170, 1.f).SetEase(Ease::Linear);
  Frames(25);
  // DeltaAngle compares directions, so 180 and -180 count as equal.
  EXPECT_NEAR(Mathf::DeltaAngle(t->rotation(), 180), 0, 1e-3);
  Frames(25);
  EXPECT_NEAR(Mathf::DeltaAngle(t->rotation(), -170), 0, 1e-3);
}

TEST_F(TweenTest, RelativeEndIsAnOffset) {
  Transform* t = MakeTransform();
  t->SetPosition({1, 1, 0});
  Tween::Move(t, {2, 3, 0}, 0.1f).SetRelative();
  Frames(10);
  // The start (1, 1) plus the offset (2, 3). Ten frames are 0.2 s, twice the tween's length.
  EXPECT_EQ(t->position(), Vec3(3, 4, 0));
}

TEST_F(TweenTest, SequenceRunsAppendedJoinedAndInsertedTweensOnTime) {
  Transform* t = MakeTransform();
  std::vector<std::string> log;
  float y = 0;
  auto seq = Tween::Sequence();
  // Timeline: the first move and the joined value run from 0 to 0.4, "middle" fires at 0.4, the
  // interval lasts until 0.6, and the second move runs from 0.6 to 1.0. InsertCallback takes an
  // absolute time and does not lengthen the sequence.
  seq.Append(Tween::MoveX(t, 10, 0.4f).SetEase(Ease::Linear))
      .Join(Tween::To(0.f, 4.f, 0.4f, [&](float v) { y = v; }).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("middle"); })
      .AppendInterval(0.2f)
      .Append(Tween::MoveX(t, 0, 0.4f).SetEase(Ease::Linear))
      .InsertCallback(0.1f, [&] { log.push_back("early"); })
      .OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Frames(10);  // 0.2
  EXPECT_NEAR(t->position().x, 5, 1e-3);
  EXPECT_NEAR(y, 2, 1e-3);
  EXPECT_EQ(log, std::vector<std::string>{"early"});
  Frames(15);  // 0.5: in the interval
  EXPECT_NEAR(t->position().x, 10, 1e-4);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "middle"}));
  Frames(15);  // 0.8: second move halfway
  EXPECT_NEAR(t->position().x, 5, 1e-3);
  Frames(10);
  EXPECT_NEAR(t->position().x, 0, 1e-4);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "middle", "done"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopingSequenceRestartsItsChildren) {
  Transform* t = MakeTransform();
  int calls = 0;
  auto seq = Tween::Sequence();
  seq.Append(Tween::MoveX(t, 4, 0.2f).SetEase(Ease::Linear))
      .Append(Tween::MoveX(t, 8, 0.2f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .SetLoops(2);
  Frames(25);  // 0.5: second loop, 0.1 in
  // One loop lasts 0.4 s, so the first child is halfway again. The value 2 shows that it restarts
  // from 0 and not from the 8 where the last loop ended.
  EXPECT_NEAR(t->position().x, 2, 1e-3);
  EXPECT_EQ(calls, 1);
  Frames(20);
  EXPECT_NEAR(t->position().x, 8, 1e-4);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, CompleteJumpsToTheEnd) {
  Transform* t = MakeTransform();
  auto tw = Tween::Scale(t, 3.f, 2.f);
  Frames(1);
  tw.Complete();
  // A single number scales x and y and leaves z at 1.
  EXPECT_EQ(t->localScale(), Vec3(3, 3, 1));
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, PathVisitsWaypointsAtConstantSpeedAndClosedPathsReturn) {
  Transform* t = MakeTransform();
  Tween::Path(t, {{4, 0, 0}, {4, 4, 0}}, 0.8f, true);  // 16 units around a triangle... closed back to 0
  float total = 4 + 4 + std::sqrt(32.f);
  Frames(10);  // 0.2 s = a quarter
  // The total is about 13.66 and a quarter is about 3.41. That is still on the first leg, which is
  // 4 long along x, so x alone equals the distance covered.
  float along = total / 4;
  EXPECT_NEAR(t->position().x, along, 1e-3);
  Frames(30);
  EXPECT_NEAR(Vec3::Distance(t->position(), {0, 0, 0}), 0, 1e-4);
}

TEST_F(TweenTest, ShakeEndsWhereItStarted) {
  Transform* t = MakeTransform();
  t->SetLocalPosition({1, 2, 0});
  Tween::ShakePosition(t, 0.5f, {1, 1});
  Frames(10);
  EXPECT_NE(t->localPosition(), Vec3(1, 2, 0));
  Frames(20);
  // Compared exactly: the shake must put the saved position back and not merely fade out close to
  // it.
  EXPECT_EQ(t->localPosition(), Vec3(1, 2, 0));
}

TEST_F(TweenTest, CurveEaseShapesProgress) {
  float v = 0;
  // The curve reaches 1 at half time, so the value is already 10 after 0.5 s, where a linear ease
  // would give 5.
  AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
  Tween::To(0.f, 10.f, 1.f, [&](float x) { v = x; }).SetEase(curve);
  Frames(25);
  EXPECT_NEAR(v, 10, 1e-3);
}

TEST_F(TweenTest, CallbackMayKillAndStartTweens) {
  Transform* t = MakeTransform();
  Tweener second;
  auto first = Tween::MoveX(t, 1, 0.1f);
  // The callback starts a tween while the engine is advancing the current ones, so the set of
  // tweens must tolerate additions during the update.
  first.OnComplete([&] { second = Tween::MoveX(t, 5, 0.1f).SetEase(Ease::Linear); });
  Frames(5);
  EXPECT_TRUE(second.IsActive());
  // The second tween needs 5 frames; the sixth leaves room for it to start a frame later.
  Frames(6);
  EXPECT_NEAR(t->position().x, 5, 1e-4);
}

TEST_F(TweenTest, ResetDropsEveryTween) {
  Tween::To(0.f, 1.f, 5.f, nullptr);
  EXPECT_EQ(Tween::ActiveCount(), 1);
  // Reset must drop the tween long before its 5 s are over, so tweens do not leak from one test
  // into the next.
  Engine::Reset();
  EXPECT_EQ(Tween::ActiveCount(), 0);
}
