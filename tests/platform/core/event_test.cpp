// A member-function listener that is an engine object is held by its handle: once destroyed it is
// dropped, never called.
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "tests/support/case_name.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
// Shared by the Listener instances, so each test sets it to 0 before raising.
int heard = 0;

class Listener : public Behaviour {
 public:
  void OnFired() { ++heard; }
};

// The first listener destroys the second during the raise when asked to.
class Destroyer : public Behaviour {
 public:
  // Left empty unless a case wants the destruction, and null again once the victim is gone, so a
  // second raise does nothing here.
  Ref<Listener> victim;
  void OnFired() {
    // Immediate, not at frame end, so the victim dies while Invoke is still going through the
    // listeners.
    if (Listener* v = victim.Get()) DestroyImmediate(v->gameObject());
  }
};

struct EventCase {
  const char* name;
  bool destroyBefore;
  bool destroyDuringRaise;
  // Expected calls after the first raise, 1 or 0; the later expectations are derived from it.
  int heard;
};

class ListenerHandleTest : public EngineTest, public ::testing::WithParamInterface<EventCase> {
 protected:
  void SetUp() override { heard = 0; }
};

TEST_P(ListenerHandleTest, OnlyALiveListenerIsCalled) {
  const EventCase& c = GetParam();
  Event<> fired;
  auto* destroyer = (new GameObject("Destroyer"))->AddComponent<Destroyer>();
  auto* listener = (new GameObject("Listener"))->AddComponent<Listener>();
  // Must be added before the listener: calls follow the order of adding, and the destruction has
  // to come before the listener's turn.
  fired.Add(destroyer, &Destroyer::OnFired);
  fired.Add(listener, &Listener::OnFired);
  if (c.destroyDuringRaise) destroyer->victim = listener;
  if (c.destroyBefore) DestroyImmediate(listener->gameObject());

  fired.Invoke();
  EXPECT_EQ(heard, c.heard);
  EXPECT_EQ(fired.Count(), c.heard == 1 ? 2u : 1u);  // the destroyed listener's entry is gone
  // A living listener is heard again, making 2, while a destroyed one stays at 0.
  fired.Invoke();
  EXPECT_EQ(heard, c.heard == 1 ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Event, ListenerHandleTest,
                         ::testing::Values(EventCase{"Alive", false, false, 1},
                                           EventCase{"DestroyedBeforeTheRaise", true, false, 0},
                                           EventCase{"DestroyedDuringTheRaise", false, true, 0}),
                         CaseName());

class EventOwnerTest : public EngineTest {};

TEST_F(EventOwnerTest, RemovingByOwnerLeavesAnotherObjectsListener) {
  Event<> fired;
  heard = 0;
  auto* kept = (new GameObject("Kept"))->AddComponent<Listener>();
  auto* removed = (new GameObject("Removed"))->AddComponent<Listener>();
  fired.Add(kept, &Listener::OnFired);
  fired.Add(removed, &Listener::OnFired);
  // Both entries use the same method, so only the owner tells them apart.
  fired.RemoveOwner(removed);
  fired.Invoke();
  EXPECT_EQ(heard, 1);
}

}  // namespace
