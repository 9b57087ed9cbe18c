/*
 * Pins down when the engine calls its lifecycle methods and in what order, as objects are created,
 * activated, ticked and destroyed. Recorder logs its callbacks to one shared list, which the tests
 * compare with an exact sequence and clear between stages so that only the latest step is judged.
 * Time moves through Engine::Tick or Frames, mostly in steps of 0.02 s, which give one fixed step
 * each. Further tests cover references, component lookups, fixed-step catch-up and systems that
 * change the system list while running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/update_dispatcher.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
// One list for all recorders, so that the order between objects shows as well as the order within
// one.
std::vector<std::string> calls;

class Recorder : public Behaviour {
 public:
  // Read at the time of each call. On an active object AddComponent has already run Awake and
  // OnEnable before the caller can change it, so those two are logged as "r".
  std::string id = "r";
  void Awake() override { calls.push_back(id + ".Awake"); }
  void OnEnable() override { calls.push_back(id + ".OnEnable"); }
  void Start() override { calls.push_back(id + ".Start"); }
  void Update() override { calls.push_back(id + ".Update"); }
  void FixedUpdate() override { calls.push_back(id + ".Fixed"); }
  void LateUpdate() override { calls.push_back(id + ".Late"); }
  void OnDisable() override { calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Overrides no callback, so the dispatcher has nothing to call on it.
class Quiet : public Behaviour {};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override { calls.clear(); }
};
}  // namespace

TEST_F(LifecycleTest, OrderOfCallsOverAFrame) {
  auto* g = new GameObject("a");
  g->AddComponent<Recorder>();
  // Both calls happen inside AddComponent, before a frame has run; Start waits for the first tick.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  Engine::Tick(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.Fixed", "r.Update", "r.Late"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
  auto* parent = new GameObject("p");
  parent->SetActive(false);
  auto* child = new GameObject("c");
  // The child's own flag stays on, but under an inactive parent it isn't active in the hierarchy,
  // so the component added next doesn't wake.
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>();
  Engine::Tick(0.02f);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
  calls.clear();
  parent->SetActive(true);  // Awake only once; Start still pending until a frame runs
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable"}));
}

// The cached flag against the walk up the own flags, after each kind of change on a small tree.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChange) {
  // Builds root > mid > leaf, with other standing apart as a second root.
  struct Tree {
    GameObject* root = new GameObject("root");
    GameObject* mid = new GameObject("mid");
    GameObject* leaf = new GameObject("leaf");
    GameObject* other = new GameObject("other");
    Tree() {
      mid->transform()->SetParent(root->transform());
      leaf->transform()->SetParent(mid->transform());
    }
  };
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
  };
  // Each case changes a fresh tree. With the middle off, for example, switching the root off and
  // on must not bring mid or leaf back, since mid's own flag is still off.
  const Case cases[] = {
      {"root off", [](Tree& t) { t.root->SetActive(false); }},
      {"root off and on", [](Tree& t) { t.root->SetActive(false), t.root->SetActive(true); }},
      {"middle off, then root off and on",
       [](Tree& t) { t.mid->SetActive(false), t.root->SetActive(false), t.root->SetActive(true); }},
      {"moved under an inactive object",
       [](Tree& t) { t.other->SetActive(false), t.mid->transform()->SetParent(t.other->transform()); }},
      {"inactive branch moved to the root",
       [](Tree& t) { t.root->SetActive(false), t.mid->transform()->SetParent(nullptr); }},
      {"inactive leaf moved under an active object",
       [](Tree& t) { t.leaf->SetActive(false), t.leaf->transform()->SetParent(t.other->transform()); }},
      {"destroyed parent of an inactive tree's child",
       [](Tree& t) { t.root->SetActive(false), Engine::DestroyImmediate(t.mid); }},
  };
  // Works the answer out from the own flags alone, without the cached value under test: active
  // means no object from here up to the root is switched off.
  auto walked = [](const GameObject* g) {
    for (const Transform* t = g->transform(); t; t = t->parent())
      if (!t->gameObject()->activeSelf()) return false;
    return true;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree;
    // References, not pointers, because the last case destroys mid and leaf with it; those two
    // then test false and are passed over.
    const Ref<GameObject> all[] = {tree.root, tree.mid, tree.leaf, tree.other};
    c.change(tree);
    for (const Ref<GameObject>& g : all)
      if (g) {
        EXPECT_EQ(g->activeInHierarchy(), walked(g.Get())) << g->name;
      }
  }
}

TEST_F(LifecycleTest, DisabledComponentGetsNoTicksButStartsWhenEnabled) {
  auto* g = new GameObject("a");
  auto* r = g->AddComponent<Recorder>();
  // Comes after Awake and OnEnable have run, so the log is cleared next and the check covers the
  // tick alone.
  r->SetEnabled(false);
  calls.clear();
  Engine::Tick(0.02f);
  EXPECT_TRUE(calls.empty());
  r->SetEnabled(true);
  Engine::Tick(0.02f);
  // OnEnable comes from SetEnabled itself and Start from the tick, so the frame spent disabled
  // didn't use Start up.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Fixed", "r.Update", "r.Late"}));
}

TEST_F(LifecycleTest, DispatcherCallsInRegistrationOrderAndSkipsQuietTypes) {
  auto* g = new GameObject("a");
  // Despite its name this one is registered first, and the expected order follows registration,
  // not the names of variables or objects.
  auto* second = g->AddComponent<Recorder>();
  second->id = "b";
  auto* first = (new GameObject("b"))->AddComponent<Recorder>();
  first->id = "c";
  g->AddComponent<Quiet>();
  // Three components exist, but Quiet doesn't override Update and isn't counted.
  EXPECT_EQ(UpdateDispatcher::Count(UpdateDispatcher::Tick::Update), 2u);
  calls.clear();
  Engine::Tick(0.02f);
  // Each phase runs over all components before the next begins; one component's calls aren't
  // grouped together.
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "c.Start", "b.Fixed", "c.Fixed", "b.Update", "c.Update",
                                             "b.Late", "c.Late"}));
}

TEST_F(LifecycleTest, PausedTicksAreSkippedAndComeBackAfterTheOthers) {
  auto* a = (new GameObject("a"))->AddComponent<Recorder>();
  a->id = "a";
  auto* b = (new GameObject("b"))->AddComponent<Recorder>();
  b->id = "b";
  Engine::Tick(0.02f);
  // Ticks are paused one kind at a time, so a still gets its fixed step.
  a->SetTicksPaused(kTickUpdate | kTickLate, true);
  calls.clear();
  Engine::Tick(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Fixed", "b.Fixed", "b.Update", "b.Late"}));
  // Pauses outlast a disable and enable (which registers a's fixed tick again, after b's).
  a->SetEnabled(false);
  a->SetEnabled(true);
  calls.clear();
  Engine::Tick(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Fixed", "a.Fixed", "b.Update", "b.Late"}));
  // A tick given back comes after the components that kept it.
  a->SetTicksPaused(kTickUpdate, false);
  calls.clear();
  Engine::Tick(0.02f);
  // Only Update was given back, so a.Late is still absent.
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Fixed", "a.Fixed", "b.Update", "a.Update", "b.Late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtFrameEndAndTakesChildren) {
  auto* parent = new GameObject("p");
  auto* child = new GameObject("c");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>();
  // References show the destruction by turning null, where raw pointers would dangle.
  Ref<GameObject> pr(parent), cr(child);
  Destroy(parent);
  EXPECT_TRUE(pr) << "still there for the rest of the frame";
  EXPECT_TRUE(parent->IsDestroyRequested());
  calls.clear();
  Engine::Tick(0.02f);
  EXPECT_FALSE(pr);
  EXPECT_FALSE(cr);
  // It lives out the frame, then goes.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"r.Start", "r.Fixed", "r.Update", "r.Late", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedAndImmediateDestroy) {
  Ref<GameObject> delayed(new GameObject("d"));
  Destroy(delayed.Get(), 0.1f);
  // The delay is 0.1 s: after 4 frames 0.08 s have passed and the object lives, after 6 it is 0.12
  // s and the object is gone.
  Frames(4);  // 0.08 s
  EXPECT_TRUE(delayed);
  Frames(2);
  EXPECT_FALSE(delayed);
  Ref<GameObject> now(new GameObject("n"));
  DestroyImmediate(now.Get());
  EXPECT_FALSE(now);
}

TEST_F(LifecycleTest, RefNeverResolvesToANewObjectInTheSameSlot) {
  auto* a = new GameObject("a");
  Ref<GameObject> ra(a);
  DestroyImmediate(a);
  // The old reference must stay null even if the new object takes the same slot, so the slot alone
  // can't be what a reference compares.
  auto* b = new GameObject("b");  // likely reuses the slot
  EXPECT_FALSE(ra);
  EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST_F(LifecycleTest, ComponentLookupsAcrossHierarchy) {
  auto* root = new GameObject("root");
  auto* mid = new GameObject("mid");
  auto* leaf = new GameObject("leaf");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());
  auto* onRoot = root->AddComponent<Quiet>();
  auto* onLeaf = leaf->AddComponent<Quiet>();
  // The search upward starts at the object itself, so leaf finds its own component, while mid has
  // none and goes on to root.
  EXPECT_EQ(leaf->GetComponentInParent<Quiet>(), onLeaf);
  EXPECT_EQ(mid->GetComponentInParent<Quiet>(), onRoot);
  EXPECT_EQ(mid->GetComponentInChildren<Quiet>(), onLeaf);
  // Switching mid off hides leaf too, leaving one active Quiet; passing true counts inactive ones
  // and gives 2.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Quiet>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Quiet>(true).size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Quiet>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Quiet>(true).size(), 2u);
  EXPECT_EQ(leaf->transform()->root(), root->transform());
  EXPECT_TRUE(leaf->transform()->IsChildOf(root->transform()));
  // The path starts below the transform it is called on, so "root" isn't part of it.
  EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
}

TEST_F(LifecycleTest, RemovingAComponentAtRunTime) {
  auto* g = new GameObject("a");
  auto* r = g->AddComponent<Recorder>();
  calls.clear();
  // Removal waits for frame end, so the component can still be found and gets one whole frame of
  // calls first.
  Destroy(r);
  EXPECT_NE(g->GetComponent<Recorder>(), nullptr);
  Engine::Tick(0.02f);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"r.Start", "r.Fixed", "r.Update", "r.Late", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndCatchUpLimit) {
  int steps = 0;
  struct Counter : Behaviour {
    int* n;
    void FixedUpdate() override { ++*n; }
  };
  auto* c = (new GameObject("a"))->AddComponent<Counter>();
  // Set before the first tick, since FixedUpdate writes through this pointer.
  c->n = &steps;
  Engine::Tick(0.1f);
  // A fixed step is 0.02 s, so 0.1 s holds 5.
  EXPECT_EQ(steps, 5);
  Time::timeScale = 0;
  // At time scale 0 no scaled time passes, so no fixed step comes due, though unscaled time moves
  // on.
  Engine::Tick(0.1f);
  EXPECT_EQ(steps, 5);
  Time::timeScale = 1;
  // Uncapped, 5 s would mean 250 steps; the limit leaves 16, or 0.32 s worth.
  Engine::Tick(5.f);  // at most maximumDeltaTime of catch-up
  EXPECT_EQ(steps, 5 + 16);
  // 0.1 + 0.1 + 5: neither the zero time scale nor the catch-up limit holds this clock back.
  EXPECT_NEAR(Time::unscaledTime, 5.2f, 1e-4);
}

TEST_F(LifecycleTest, ASystemMayAddAndRemoveSystemsWhileItRuns) {
  int selfRuns = 0, addedRuns = 0;
  int self = 0, added = 0;
  // The lambda holds self by reference and reads it only when it runs, by which time AddSystem has
  // returned the token.
  self = Engine::AddSystem(EnginePhase::FrameEnd, [&] {
    ++selfRuns;
    // The system removes itself while its own body is running and still uses its captures
    // afterwards, so the removal must not destroy the function in mid-call.
    Engine::RemoveSystem(self);
    added = Engine::AddSystem(
        EnginePhase::FrameEnd, [&] { ++addedRuns; }, 1000);
  });
  Engine::Tick(0.02f);
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(addedRuns, 0);  // joins from the next pass
  Engine::Tick(0.02f);
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(addedRuns, 1);
  // The added system refers to locals of this test, so it has to go before they do.
  Engine::RemoveSystem(added);
}
