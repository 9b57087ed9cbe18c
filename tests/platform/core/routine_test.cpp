/*
 * Tests coroutine routines run by a Behaviour, then changes to an Event's listener list.
 * StartRoutine runs a routine at once up to its first wait, and the frames that follow carry it
 * on. Runner's routines count their progress in steps, so a test can tell how far each has come.
 */
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
class Runner : public Behaviour {
 public:
  int steps = 0;
  Routine Scaled(float s) {
    co_await WaitForSeconds(s);
    ++steps;
  }
  Routine Real(float s) {
    co_await WaitForSecondsRealtime(s);
    ++steps;
  }
  Routine Forever() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
  Routine Instant() {
    ++steps;
    co_return;
  }
  Routine Outer() {
    // Waits for the inner routine to finish, so its 1 is added before the 10 here and the total is
    // 11.
    co_await Scaled(0.05f);
    steps += 10;
  }
};

class RoutineTest : public EngineTest {
 protected:
  Runner* runner = (new GameObject("r"))->AddComponent<Runner>();
};
}  // namespace

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroWhileRealWaitsRun) {
  Time::timeScale = 0;
  runner->StartRoutine(runner->Scaled(0.1f));
  runner->StartRoutine(runner->Real(0.1f));
  // 10 frames are 0.2 s of real time, enough for the real wait only; the scaled one gets its 0.1 s
  // from the 6 frames after the time scale returns to 1.
  Frames(10);
  EXPECT_EQ(runner->steps, 1);
  Time::timeScale = 1;
  Frames(6);
  EXPECT_EQ(runner->steps, 2);
}

TEST_F(RoutineTest, AWaitLastsAtLeastOneFrameAndFinishedRoutineGivesEmptyHandle) {
  EXPECT_FALSE(runner->StartRoutine(runner->Instant()));
  EXPECT_EQ(runner->steps, 1);
  // Even a wait of zero seconds gives up control until the next frame, so the step isn't counted
  // yet.
  auto h = runner->StartRoutine(runner->Scaled(0));
  EXPECT_TRUE(h);
  EXPECT_EQ(runner->steps, 1);
  Frames(1);
  EXPECT_EQ(runner->steps, 2);
  EXPECT_FALSE(Routines::IsRunning(h));
}

TEST_F(RoutineTest, StopByHandleAndNestedRoutines) {
  auto h = runner->StartRoutine(runner->Forever());
  Frames(3);
  runner->StopRoutine(h);
  int at = runner->steps;
  Frames(3);
  EXPECT_EQ(runner->steps, at);

  runner->steps = 0;
  runner->StartRoutine(runner->Outer());
  // 0.04 s is short of the inner wait of 0.05 s; the 4 frames after that pass it.
  Frames(2);
  EXPECT_EQ(runner->steps, 0);
  Frames(4);
  EXPECT_EQ(runner->steps, 11);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  runner->StartRoutine(runner->Forever());
  Frames(1);
  runner->SetEnabled(false);
  Frames(2);
  // One step at the start, one in the first frame and two while disabled.
  EXPECT_EQ(runner->steps, 4);
  runner->gameObject()->SetActive(false);
  // Switching the object back on doesn't revive the routine, so the count stays at 4.
  runner->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(runner->steps, 4);
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  runner->StartRoutine(runner->Forever());
  Destroy(runner->gameObject());
  Frames(2);
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST(EventTest, ListenersAddedOrRemovedDuringARaise) {
  Event<int> e;
  std::vector<int> got;
  EventToken second = 0;
  e.Add([&](int v) {
    got.push_back(v);
    // The second listener is removed before its turn, so -1 never appears. The listener added next
    // waits for the following raise, so the first raise gives just 1 and the second gives 2 and
    // 102.
    e.Remove(second);
    e.Add([&](int w) { got.push_back(100 + w); });
  });
  second = e.Add([&](int v) { got.push_back(-v); });
  e.Invoke(1);
  EXPECT_EQ(got, (std::vector<int>{1}));
  got.clear();
  e.Invoke(2);
  EXPECT_EQ(got, (std::vector<int>{2, 102}));
}

TEST(EventTest, MemberListenersRemoveByOwnerAndMethod) {
  struct Listener {
    int n = 0;
    void On(int v) { n += v; }
    void Other(int v) { n -= v; }
  } a, b;
  Event<int> e;
  e.Add(&a, &Listener::On);
  e.Add(&b, &Listener::On);
  e.Add(&a, &Listener::Other);
  // Owner and method must both match: a keeps Other and ends at -5, while b keeps On and ends at
  // 5.
  e.Remove(&a, &Listener::On);
  e.Invoke(5);
  EXPECT_EQ(a.n, -5);
  EXPECT_EQ(b.n, 5);
}
