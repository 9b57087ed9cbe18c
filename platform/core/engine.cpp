/*
 * Runs the frame and ends the life of objects, with all loop state in one LoopState. Tick advances
 * the clocks, then alternates component ticks, routines and registered systems in a fixed order.
 * Destroy only queues; the queue is worked off late in the frame, through the same path that
 * DestroyImmediate takes at once.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/engine_assert.h"
#include "platform/core/engine_statics.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/update_dispatcher.h"

namespace engine {
namespace {
struct System {
  int token;
  EnginePhase phase;
  int order;
  std::function<void()> fn;
};
struct PendingDestroy {
  // A handle, not a pointer: the object may be gone by the time the entry is due.
  ObjectHandle handle;
  float until;
};
using Systems = std::vector<System>;
struct LoopState {
  // Replaced, never changed in place: a pass keeps the list it started with, so a system may add or
  // remove systems while it runs.
  std::shared_ptr<const Systems> systems = std::make_shared<const Systems>();
  int nextToken = 1;
  std::vector<Ref<Component>> pendingStarts;
  std::vector<PendingDestroy> destroyQueue;
  // Game time not yet consumed by fixed steps, carried over between frames.
  float accumulator = 0;
};
LoopState& L() {
  static LoopState s;
  return s;
}

void RunSystems(EnginePhase phase) {
  // A system removed during this pass is still called in it, and an added one waits for the next
  // pass.
  std::shared_ptr<const Systems> systems = L().systems;
  for (const System& s : *systems)
    if (s.phase == phase) s.fn();
}
}  // namespace

int Engine::AddSystem(EnginePhase phase, std::function<void()> fn, int order) {
  int token = L().nextToken++;
  auto v = std::make_shared<Systems>(*L().systems);
  // Inserts before the first higher order, so systems of equal order run as registered.
  auto it = std::find_if(v->begin(), v->end(), [order](const System& s) { return s.order > order; });
  v->insert(it, System{token, phase, order, std::move(fn)});
  L().systems = std::move(v);
  return token;
}

void Engine::RemoveSystem(int token) {
  auto v = std::make_shared<Systems>(*L().systems);
  size_t removed = std::erase_if(*v, [token](const System& s) { return s.token == token; });
  ENGINE_ASSERT(removed == 1, "RemoveSystem with a token that names no system");
  L().systems = std::move(v);
}

void Engine::QueueStart(Component* c) {
  if (c->startQueued_) return;
  c->startQueued_ = true;
  L().pendingStarts.emplace_back(c);
}

void Engine::RunPendingStarts() {
  auto& p = L().pendingStarts;
  for (size_t i = 0; i < p.size(); ++i) {  // Start may queue more
    Component* c = p[i].Get();
    if (!c) continue;
    // Cleared before the checks below, so a component disabled before its Start can be queued
    // again.
    c->startQueued_ = false;
    if (c->started_ || !c->enabledCalled_) continue;
    c->started_ = true;
    c->Start();
  }
  p.clear();
}

void Engine::Tick(float realDelta) {
  realDelta = std::max(0.f, realDelta);
  ++Time::frameCount;
  Time::unscaledDeltaTime = realDelta;
  Time::unscaledTime += realDelta;
  Time::realtimeSinceStartup += realDelta;
  // Only game time is capped and scaled: a 0.3 s frame with a 0.1 cap and timeScale 0.5 advances
  // it by 0.05.
  float frameDelta = std::min(realDelta, Time::maximumDeltaTime) * std::max(0.f, Time::timeScale);

  RunSystems(EnginePhase::Input);

  auto& s = L();
  s.accumulator += frameDelta;
  float startTime = Time::time;
  // The factor lets a step run when rounding leaves the sum a hair short. At a 0.02 step, a 0.05
  // frame runs two steps and carries 0.01. A paused frame runs none, whatever is left over.
  while (frameDelta > 0 && s.accumulator >= Time::fixedDeltaTime * 0.9999f) {
    s.accumulator -= Time::fixedDeltaTime;
    RunPendingStarts();
    Time::inFixedTimeStep = true;
    Time::fixedTime += Time::fixedDeltaTime;
    Time::time = Time::fixedTime;
    Time::deltaTime = Time::fixedDeltaTime;
    ++Time::fixedStepCount;
    UpdateDispatcher::Run(UpdateDispatcher::Tick::Fixed);
    RunSystems(EnginePhase::PhysicsStep);
    Time::inFixedTimeStep = false;
    Routines::Resume(Routines::Phase::Fixed);
  }
  // The steps above set time to fixedTime; this puts the frame's own clock back.
  Time::time = startTime + frameDelta;
  Time::deltaTime = frameDelta;

  RunPendingStarts();
  UpdateDispatcher::Run(UpdateDispatcher::Tick::Update);
  Routines::Resume(Routines::Phase::Frame);
  RunSystems(EnginePhase::Tweens);
  // Components enabled during Update, routines or tweens get their Start before their first
  // LateUpdate.
  RunPendingStarts();
  UpdateDispatcher::Run(UpdateDispatcher::Tick::Late);
  RunSystems(EnginePhase::Render);
  Routines::Resume(Routines::Phase::EndOfFrame);
  // Runs before the FrameEnd systems, so the audio update already finds destroyed sources gone.
  ProcessDestroyQueue();
  RunSystems(EnginePhase::FrameEnd);
  SceneManager::ProcessPendingLoad();
  Scene::Active().Compact();
}

// ---- destruction ----

namespace {
void MarkTree(GameObject* g) {
  g->MarkDestroyRequested();
  for (Transform* t : g->transform()->children()) MarkTree(t->gameObject());
}

void DisableTree(GameObject* g) {
  // Indexed, because a callback may add components and move the list; the children are copied for
  // the same reason.
  for (size_t i = 0; i < g->components().size(); ++i) {
    Component* c = g->components()[i].get();
    GameObject::NotifyInactive(c);
  }
  auto children = g->transform()->children();
  for (Transform* t : children) DisableTree(t->gameObject());
}

void OnDestroyTree(GameObject* g) {
  for (size_t i = 0; i < g->components().size(); ++i) {
    Component* c = g->components()[i].get();
    // A component that was not awoken gets no OnDestroy.
    if (c->IsAwake()) c->OnDestroy();
  }
  auto children = g->transform()->children();
  for (Transform* t : children) OnDestroyTree(t->gameObject());
}

void DeleteTree(GameObject* g) {
  auto children = g->transform()->children();
  for (Transform* t : children) DeleteTree(t->gameObject());
  delete g;
}

// Each pass covers the whole tree before the next begins, so OnDisable and OnDestroy callbacks can
// still reach the other objects in it. Memory is freed last, after the root has left its parent.
void DestroyGameObjectNow(GameObject* g) {
  MarkTree(g);
  DisableTree(g);
  OnDestroyTree(g);
  if (Transform* p = g->transform()->parent()) p->RemoveChildInternal(g->transform());
  DeleteTree(g);
}

void DestroyComponentNow(Component* c) {
  GameObject* g = c->gameObject();
  if (!ENGINE_VERIFY(!dynamic_cast<Transform*>(c), "a Transform cannot be destroyed; destroy its object instead"))
    return;
  c->MarkDestroyRequested();
  GameObject::NotifyInactive(c);
  if (c->IsAwake()) c->OnDestroy();
  g->RemoveComponentInternal(c);
}
}  // namespace

void Engine::Destroy(Object* obj, float delay) {
  if (!obj) return;
  if (delay <= 0) {
    if (auto* g = dynamic_cast<GameObject*>(obj)) MarkTree(g);
    else obj->destroyRequested_ = true;
  }
  // Delay counts in scaled time: 2 seconds asked at time 10 falls due in the first frame that ends
  // at 12 or later. Until then a delayed object is not marked.
  L().destroyQueue.push_back({obj->GetHandle(), Time::time + std::max(0.f, delay)});
}

void Engine::DestroyImmediate(Object* obj) {
  if (!obj) return;
  if (auto* g = dynamic_cast<GameObject*>(obj)) DestroyGameObjectNow(g);
  else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
}

void Engine::ProcessDestroyQueue() {
  auto& q = L().destroyQueue;
  // Repeats because OnDestroy may queue more objects that are due now; they go in the same frame.
  while (true) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : q) (p.until <= Time::time ? due : later).push_back(p);
    if (due.empty()) break;
    // Replaced before destroying anything, since callbacks push to this queue.
    q = std::move(later);
    for (auto& p : due)
      if (Object* o = Object::Resolve(p.handle)) DestroyImmediate(o);
  }
}

void Engine::Reset() {
  auto& s = L();
  // Objects go first, as their callbacks may still queue work; the clears below then discard it.
  // Registered systems stay.
  for (GameObject* g : Scene::Active().RootObjects()) DestroyGameObjectNow(g);
  Scene::Active().Compact();
  Scene::Active().buildIndex = -1;
  Scene::Active().name.clear();
  s.destroyQueue.clear();
  s.pendingStarts.clear();
  s.accumulator = 0;
  Routines::Clear();
  UpdateDispatcher::Clear();
  Time::Reset();
  EngineStatics::ResetAll();
  OnReset().Invoke();
}

Event<>& Engine::OnReset() {
  static Event<> e;
  return e;
}

}  // namespace engine
