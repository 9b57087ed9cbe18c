/*
 * Runs tweens and sequences, each a TweenData found by its id in one shared Manager. Update calls
 * Advance for the top-level tweens; Advance turns frame time into a position, and Goto turns that
 * position into a loop and a progress, applies the value and fires the hooks. A sequence passes
 * its local time on to its children through GotoChildren. Killing only sets a flag, and Update
 * erases flagged entries after its pass, so a tween stays in memory while its own callbacks run.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/tween/animation_curve.h"

namespace engine {
namespace tween_detail {
namespace {
constexpr float kInfinite = std::numeric_limits<float>::infinity();
constexpr float kTimeEpsilon = 1e-5f;

struct Child {
  uint64_t id;
  // Start within one loop of the sequence, before the child's own delay.
  float at;
};

struct TweenData {
  uint64_t id = 0;
  bool isSequence = false;
  // For a sequence this grows as children and intervals are added.
  float duration = 0;  // one loop
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;
  bool unscaled = false, relative = false, autoKill = true, paused = false;
  std::vector<ObjectHandle> links;
  Begin begin;
  Apply apply;
  Callback hooks[static_cast<int>(Hook::Count)];
  // Progress.
  float delayElapsed = 0;
  float position = 0;  // seconds played, loops included, delay excluded
  // Loops whose StepComplete has been fired; lowered when the position moves back.
  int completedLoops = 0;
  // Loop a sequence played last, or -1 before the first; tells Goto when a loop boundary was
  // crossed.
  int lastLoop = -1;
  bool started = false, completed = false, killed = false;
  // Sequences.
  uint64_t parent = 0;
  std::vector<Child> children;
  // Start time that SequenceJoin reuses.
  float lastInsert = 0;
};

struct Manager {
  // The entries are held by pointer, so a TweenData keeps its address when a callback creates more
  // tweens.
  std::unordered_map<uint64_t, std::unique_ptr<TweenData>> all;
  std::vector<uint64_t> order;  // top-level tweens in creation order
  // Starts at 1 because parent 0 means top-level. A reset does not rewind it, so an old id cannot
  // find a newer tween.
  uint64_t nextId = 1;
  bool installed = false;
};
Manager& M() {
  static Manager m;
  return m;
}

// A killed tween counts as gone here, though it stays in the map until the end of Update.
TweenData* Find(uint64_t id) {
  auto it = M().all.find(id);
  return it != M().all.end() && !it->second->killed ? it->second.get() : nullptr;
}

float Total(const TweenData& t) { return t.loops < 0 ? kInfinite : t.duration * static_cast<float>(t.loops); }
// The time a child takes up in a sequence: delay 0.5 and two loops of 1 second give 2.5.
float Span(const TweenData& t) { return t.delay + Total(t); }

// One dead link is enough to fail; a tween without links passes.
bool LinksAlive(const TweenData& t) {
  for (ObjectHandle h : t.links)
    if (!Object::Resolve(h)) return false;
  return true;
}

void KillQuietly(TweenData& t) {
  t.killed = true;
  for (const Child& c : t.children)
    if (auto it = M().all.find(c.id); it != M().all.end()) KillQuietly(*it->second);
}

// Runs a hook; false when the tween was killed by it.
bool Fire(TweenData& t, Hook h) {
  if (auto& fn = t.hooks[static_cast<int>(h)]) {
    Callback copy = fn;  // the hook may replace itself
    copy();
  }
  return !t.killed;
}

void KillWithHook(TweenData& t) {
  if (t.killed) return;
  // Flagged before the hook runs, so a hook that kills the same tween again does nothing. Children
  // are flagged too, but their Kill hooks do not run.
  KillQuietly(t);
  if (auto& fn = t.hooks[static_cast<int>(Hook::Kill)]) {
    Callback copy = fn;
    copy();
  }
}

void Goto(TweenData& t, float pos);

// Puts a started child back to its start without callbacks (a sequence loop restarts).
void Rewind(TweenData& t) {
  // A child that has not started has applied nothing, so there is nothing to undo.
  if (!t.started) return;
  if (t.isSequence) {
    // Backwards, so that when two children drive the same value the earlier one writes its start
    // last.
    for (auto it = t.children.rbegin(); it != t.children.rend(); ++it)
      if (TweenData* c = Find(it->id)) Rewind(*c);
  } else if (t.apply) {
    t.apply(t.curve ? t.curve->Evaluate(0) : EaseValue(t.ease, 0));
  }
  // started stays true: begin and the Start hook are not run again on the next play.
  t.position = 0;
  t.completedLoops = 0;
  t.lastLoop = -1;
  t.completed = false;
}

// Moves the children to local seconds within the sequence's loop. They are driven by Goto, not
// Advance, so their own paused, unscaled and autoKill settings play no part here.
void GotoChildren(TweenData& seq, float local, bool restarted) {
  auto children = seq.children;  // a callback may add more
  if (restarted)
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (TweenData* c = Find(it->id)) Rewind(*c);
  // Children that start later than local go back to their start, the latest first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    TweenData* c = Find(it->id);
    if (c && local - it->at - c->delay < 0) Rewind(*c);
  }
  for (const Child& ch : children) {
    TweenData* c = Find(ch.id);
    if (!c) continue;
    if (!LinksAlive(*c)) {
      KillQuietly(*c);
      continue;
    }
    // Position within the child: at 2 with delay 0.5, local 3 gives 0.5. A finished child is left
    // alone past its end, so it does not overwrite what a later child has set.
    float p = local - ch.at - c->delay;
    if (p >= 0 && !(c->completed && p >= Total(*c))) Goto(*c, p);
    // A child's callback may have killed the whole sequence.
    if (seq.killed) return;
  }
}

// Moves a tween to pos, in seconds without the delay. The order is begin and Start on the first
// call, then the value or the children, Update, StepComplete for each finished loop, and Complete.
// Since a hook can kill the tween, the kill flag is tested before going on.
void Goto(TweenData& t, float pos) {
  if (t.killed) return;
  float total = Total(t);
  pos = std::clamp(pos, 0.f, total);
  if (total - pos <= kTimeEpsilon) pos = total;  // frame times summed in floats fall just short
  bool forward = pos >= t.position;
  t.position = pos;
  if (!t.started) {
    t.started = true;
    // Left until the first play, so a SetRelative made after creation still counts.
    if (t.begin) t.begin(t.relative);
    if (!Fire(t, Hook::Start)) return;
  }
  int loop = 0, done = 0;
  // Stays 1 for a zero duration and at the very end, so the last loop rests on its end instead of
  // wrapping to 0.
  float local = 1;
  int plays = std::max(t.loops, 1);
  // Nothing to divide by: all the loops are over at once.
  if (t.duration <= 0) {
    loop = plays - 1;
    done = plays;
  } else {
    // With duration 2 and 3 loops, pos 5 gives loop 2 at local 0.5; pos 6 gives n = 3, so loop 2
    // at local 1 with 3 done.
    float n = std::floor((pos + kTimeEpsilon) / t.duration);
    if (t.loops >= 0 && n >= static_cast<float>(t.loops)) {
      loop = t.loops - 1;
      done = t.loops;
    } else {
      loop = static_cast<int>(n);
      done = loop;
      // The epsilon can start a loop slightly early, which would make the difference negative.
      local = std::max(0.f, (pos - n * t.duration) / t.duration);
    }
  }
  // Odd loops run backwards: local 0.25 becomes progress 0.75.
  bool reversed = t.loopType == LoopType::Yoyo && loop % 2 == 1;
  float progress = reversed ? 1 - local : local;
  if (t.isSequence) {
    bool newLoop = t.lastLoop >= 0 && loop != t.lastLoop;
    if (newLoop && forward) {  // finish the loop that just ended, so its last callbacks run
      bool wasReversed = t.loopType == LoopType::Yoyo && t.lastLoop % 2 == 1;
      // A loop that ran backwards ends at 0, not at the duration.
      GotoChildren(t, wasReversed ? 0 : t.duration, false);
      if (t.killed) return;
    }
    // A Yoyo loop begins where the last one ended, so its children are not rewound.
    bool restarted = newLoop && t.loopType != LoopType::Yoyo;
    t.lastLoop = loop;
    GotoChildren(t, progress * t.duration, restarted);
    if (t.killed) return;
  } else if (t.apply) {
    float e = t.curve ? t.curve->Evaluate(progress) : EaseValue(t.ease, progress);
    // Each loop adds 1: loop 2 at eased 0.5 passes 2.5, so apply can receive values above 1.
    if (t.loopType == LoopType::Incremental) e += static_cast<float>(loop);
    t.apply(e);
  }
  if (!Fire(t, Hook::Update)) return;
  if (forward) {
    // A long frame may cross several loops; each gets its own StepComplete.
    while (t.completedLoops < done) {
      ++t.completedLoops;
      if (!Fire(t, Hook::StepComplete)) return;
    }
  } else {
    t.completedLoops = std::min(t.completedLoops, done);
  }
  if (t.loops >= 0 && pos >= total) {
    if (!t.completed) {
      // Set before the hook, so Complete does not fire again until the position has moved back
      // from the end.
      t.completed = true;
      Fire(t, Hook::Complete);
    }
  } else {
    t.completed = false;
  }
}

void Advance(TweenData& t) {
  if (t.killed) return;
  // Tested before the pause, so a paused tween also goes when a linked object is gone. No hooks
  // run in this case.
  if (!LinksAlive(t)) {
    KillQuietly(t);
    return;
  }
  if (t.paused || t.completed) return;
  float dt = t.unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
  if (t.delayElapsed < t.delay) {
    t.delayElapsed += dt;
    if (t.delayElapsed < t.delay) return;
    // Time left over from the delay is played at once: with 0.4 of a 0.5 delay gone, a frame of
    // 0.2 plays 0.1.
    dt = t.delayElapsed - t.delay;
    t.delayElapsed = t.delay;
  }
  Goto(t, t.position + dt);
  // Without autoKill the finished tween stays and is skipped by the completed test above.
  if (!t.killed && t.completed && t.autoKill) KillWithHook(t);
}

void Update() {
  auto& m = M();
  // A copy, because callbacks may add or remove entries. A tween created during the pass first
  // advances in the next one.
  auto ids = m.order;
  for (uint64_t id : ids)
    if (TweenData* t = Find(id)) Advance(*t);
  std::erase_if(m.order, [&](uint64_t id) { return !Find(id); });
  // Last, when no callback of this pass is still using a killed tween.
  std::erase_if(m.all, [](const auto& e) { return e.second->killed; });
}

// Called by each Make, but registers once. A reset empties the tables and leaves installed set.
void Install() {
  auto& m = M();
  if (m.installed) return;
  m.installed = true;
  Engine::AddSystem(EnginePhase::Tweens, &Update);
  Engine::OnReset().Add([] {
    M().all.clear();
    M().order.clear();
  });
}

TweenData& Make(float duration) {
  Install();
  auto& m = M();
  auto t = std::make_unique<TweenData>();
  t->id = m.nextId++;
  // A negative or non-finite duration becomes 0, which Goto plays as finished at once.
  t->duration = std::max(0.f, std::isfinite(duration) ? duration : 0.f);
  TweenData& ref = *t;
  m.all.emplace(ref.id, std::move(t));
  m.order.push_back(ref.id);
  return ref;
}
}  // namespace

uint64_t Create(const Object* target, float duration, Begin begin, Apply apply) {
  TweenData& t = Make(duration);
  t.begin = std::move(begin);
  t.apply = std::move(apply);
  // The target becomes a link, so the tween ends with it; without a target it has no link.
  if (target) t.links.push_back(target->GetHandle());
  return t.id;
}

uint64_t CreateSequence() {
  TweenData& t = Make(0);
  t.isSequence = true;
  return t.id;
}

bool IsActive(uint64_t id) { return Find(id) != nullptr; }
bool IsPlaying(uint64_t id) {
  TweenData* t = Find(id);
  return t && !t->paused && !t->completed;
}
bool IsComplete(uint64_t id) {
  // Reads the map directly, so a finished tween that was auto-killed still answers true until
  // Update erases it.
  auto it = M().all.find(id);
  return it != M().all.end() && it->second->completed;
}

void SetEase(uint64_t id, Ease ease) {
  if (TweenData* t = Find(id)) {
    t->ease = ease;
    // Goto prefers a curve over the ease, so an old curve would hide the new ease.
    t->curve.reset();
  }
}
void SetCurve(uint64_t id, const AnimationCurve& curve) {
  if (TweenData* t = Find(id)) t->curve = curve;
}
void SetUnscaled(uint64_t id, bool unscaled) {
  if (TweenData* t = Find(id)) t->unscaled = unscaled;
}
void SetDelay(uint64_t id, float seconds) {
  if (TweenData* t = Find(id)) t->delay = std::max(0.f, seconds);
}
void SetLoops(uint64_t id, int loops, LoopType type) {
  TweenData* t = Find(id);
  if (!t) return;
  // An endless child would make the sequence's duration infinite.
  if (t->parent && loops < 0) {
    Log::Warning("a tween inside a sequence cannot loop forever; it plays once");
    loops = 1;
  }
  // 0 loops becomes 1, and any negative count becomes -1.
  t->loops = loops < 0 ? -1 : std::max(loops, 1);
  t->loopType = type;
}
void SetRelative(uint64_t id, bool relative) {
  if (TweenData* t = Find(id)) t->relative = relative;
}
void SetAutoKill(uint64_t id, bool autoKill) {
  if (TweenData* t = Find(id)) t->autoKill = autoKill;
}
void AddLink(uint64_t id, const Object* target) {
  if (TweenData* t = Find(id); t && target) t->links.push_back(target->GetHandle());
}
void SetHook(uint64_t id, Hook hook, Callback fn) {
  if (TweenData* t = Find(id)) t->hooks[static_cast<int>(hook)] = std::move(fn);
}
void SetPaused(uint64_t id, bool paused) {
  if (TweenData* t = Find(id)) t->paused = paused;
}

void Kill(uint64_t id, bool complete) {
  TweenData* t = Find(id);
  if (!t) return;
  // An endless tween has no end to go to and is just killed. If a hook kills the tween during
  // Goto, KillWithHook below does nothing.
  if (complete && t->loops >= 0 && LinksAlive(*t)) Goto(*t, Total(*t));
  KillWithHook(*t);
}

void Complete(uint64_t id) {
  TweenData* t = Find(id);
  if (!t || t->loops < 0 || !LinksAlive(*t)) return;
  // Goes straight to the end, whatever is left of the delay and even when paused.
  Goto(*t, Total(*t));
  if (!t->killed && t->autoKill) KillWithHook(*t);
}

float Duration(uint64_t id, bool includeLoops) {
  TweenData* t = Find(id);
  return !t ? 0 : includeLoops ? Total(*t) : t->duration;
}
float Elapsed(uint64_t id, bool includeLoops) {
  TweenData* t = Find(id);
  if (!t) return 0;
  // With duration 2, position 5 gives 1 and position 4 gives 0. A zero duration would make fmod
  // return NaN.
  return includeLoops || t->duration <= 0 ? t->position : std::fmod(t->position, t->duration);
}

void SequenceInsert(uint64_t sequence, float at, uint64_t child) {
  TweenData* s = Find(sequence);
  TweenData* c = Find(child);
  // Refuses missing tweens, a sequence put into itself and a child that already has a parent.
  if (!s || !s->isSequence || !c || c == s || c->parent) {
    Log::Warning("tween ", child, " cannot join sequence ", sequence);
    return;
  }
  if (c->loops < 0) {
    Log::Warning("a tween inside a sequence cannot loop forever; it plays once");
    c->loops = 1;
  }
  // A negative time means the current end of the sequence.
  if (at < 0) at = s->duration;
  c->parent = sequence;
  // From here on the parent drives the child; leaving it in order would advance it twice.
  std::erase(M().order, child);
  s->children.push_back({child, at});
  s->lastInsert = at;
  // The child's delay, loops and duration are read here, so set them before inserting. At 2 with a
  // span of 2.5, a duration of 3 grows to 4.5.
  s->duration = std::max(s->duration, at + Span(*c));
}

void SequenceJoin(uint64_t sequence, uint64_t child) {
  TweenData* s = Find(sequence);
  // A missing sequence passes 0 and is refused, with a log line, by SequenceInsert.
  SequenceInsert(sequence, s ? s->lastInsert : 0, child);
}

void SequenceInterval(uint64_t sequence, float seconds) {
  // lastInsert stays, so a later Join still starts with the last tween, while an append starts
  // after the gap.
  if (TweenData* s = Find(sequence); s && s->isSequence) s->duration += std::max(0.f, seconds);
}

void SequenceCallback(uint64_t sequence, float at, Callback fn) {
  TweenData* s = Find(sequence);
  if (!s || !s->isSequence) return;
  if (at < 0) at = s->duration;
  TweenData& c = Make(0);
  // The callback is a child of zero length, whose Complete fires when the sequence reaches it. A
  // rewind clears its completed flag, so it fires again in a restarted loop.
  c.hooks[static_cast<int>(Hook::Complete)] = std::move(fn);
  float before = s->lastInsert;
  SequenceInsert(sequence, at, c.id);
  s->lastInsert = before;  // Join still pairs with the last tween
}

}  // namespace tween_detail

namespace Tween {
namespace {
template <class T> Tweener Value(T from, T to, float duration, std::function<void(T)> onValue) {
  return Tweener(tween_detail::Create(nullptr, duration, nullptr, [from, to, onValue](float t) {
    // Without onValue the tween still runs its time and its hooks.
    if (onValue) onValue(tween_detail::LerpValue(from, to, t));
  }));
}
}  // namespace

Tweener To(float from, float to, float duration, std::function<void(float)> onValue) {
  return Value(from, to, duration, std::move(onValue));
}
Tweener To(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue) {
  return Value(from, to, duration, std::move(onValue));
}
Tweener To(engine::Color from, engine::Color to, float duration, std::function<void(engine::Color)> onValue) {
  return Value(from, to, duration, std::move(onValue));
}
Tweener Wait(float duration) { return Tweener(tween_detail::Create(nullptr, duration, nullptr, nullptr)); }

engine::Sequence Sequence() { return engine::Sequence(tween_detail::CreateSequence()); }

int Kill(const Object* target, bool complete) {
  if (!target) return 0;
  ObjectHandle h = target->GetHandle();
  int killed = 0;
  // Holds top-level tweens only: a sequence is matched by its own links, not by those of its
  // children.
  auto ids = tween_detail::M().order;  // completing may start new tweens
  for (uint64_t id : ids) {
    tween_detail::TweenData* t = tween_detail::Find(id);
    if (t && std::find(t->links.begin(), t->links.end(), h) != t->links.end()) {
      tween_detail::Kill(id, complete);
      ++killed;
    }
  }
  return killed;
}

void KillAll(bool complete) {
  // A copy, so tweens started by hooks along the way survive.
  auto ids = tween_detail::M().order;
  for (uint64_t id : ids) tween_detail::Kill(id, complete);
}

bool IsTweening(const Object* target) {
  if (!target) return false;
  ObjectHandle h = target->GetHandle();
  for (uint64_t id : tween_detail::M().order) {
    tween_detail::TweenData* t = tween_detail::Find(id);
    // Paused tweens do not count, but finished ones kept without autoKill do.
    if (t && !t->paused && std::find(t->links.begin(), t->links.end(), h) != t->links.end()) return true;
  }
  return false;
}

int ActiveCount() {
  int n = 0;
  // Skips killed tweens not yet erased; a sequence counts as one, without its children.
  for (uint64_t id : tween_detail::M().order) n += tween_detail::Find(id) != nullptr;
  return n;
}

}  // namespace Tween
}  // namespace engine
