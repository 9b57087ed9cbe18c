/*
 * Keeps suspended coroutines in one list and resumes those whose wait is over. Awaiting something
 * writes the kind of wait and its start into the coroutine's promise; Resume tests that through
 * Ready and runs the coroutine up to its next wait. Stopping only marks an entry, and Sweep
 * destroys marked frames once no Resume is under way. A routine awaited by another gets its own
 * entry, and the waiting one polls for its end.
 */
#include "platform/core/routine.h"

#include <exception>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {
namespace {
struct Entry {
  uint64_t id;
  Ref<Behaviour> owner;
  // Compared as an address and never dereferenced; null until Start adopts a routine that was
  // awaited outside a Resume.
  const Behaviour* ownerKey;
  Routine::Handle handle;
  Routine::Handle parent;  // a routine waiting for this one
  bool running = false;
  bool stopped = false;
};
struct Scheduler {
  std::vector<Entry> entries;
  uint64_t nextId = 1;
  int resuming = 0;
  Behaviour* starting = nullptr;  // owner for nested routines awaited during a resume
};
Scheduler& S() {
  static Scheduler s;
  return s;
}

bool Ready(Routine::promise_type& p, Routines::Phase phase) {
  switch (p.wait) {
    case WaitKind::FixedStep: return phase == Routines::Phase::Fixed && Time::fixedStepCount > p.sinceFixedStep;
    case WaitKind::EndOfFrame: return phase == Routines::Phase::EndOfFrame;
    default: break;
  }
  // A wait begun in frame 10 can end in frame 11 at the earliest, even WaitForSeconds(0).
  if (phase != Routines::Phase::Frame || Time::frameCount <= p.sinceFrame) return false;
  switch (p.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return Time::time >= p.until;
    case WaitKind::RealSeconds: return Time::realtimeSinceStartup >= p.until;
    case WaitKind::Condition: return !p.condition || p.condition();
    default: return true;
  }
}

void DestroyEntry(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
}

Entry* FindEntry(uint64_t id) {
  for (auto& e : S().entries)
    if (e.id == id) return &e;
  return nullptr;
}

void Sweep() {
  // During a Resume, erasing would shift the indices it walks by and could destroy the frame that
  // is running right now.
  if (S().resuming) return;
  auto& v = S().entries;
  for (auto& e : v)
    if (e.stopped) DestroyEntry(e);
  std::erase_if(v, [](const Entry& e) { return e.stopped; });
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Error("routine failed: ", ex.what());
  } catch (...) {
    Log::Error("routine failed");
  }
  // A failed routine counts as finished, so a routine awaiting it goes on.
  done = true;
}

void detail::WaitAwaitable::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = kind;
  p.sinceFrame = Time::frameCount;
  p.sinceFixedStep = Time::fixedStepCount;
  p.condition = std::move(condition);
  if (kind == WaitKind::Seconds) p.until = Time::time + duration;
  if (kind == WaitKind::RealSeconds) p.until = Time::realtimeSinceStartup + duration;
}

void Routine::await_suspend(Handle parent) {
  // The child keeps running as its own entry; the parent resumes once it has finished.
  Handle child = Release();
  auto& pp = parent.promise();
  pp.wait = WaitKind::Condition;
  pp.sinceFrame = Time::frameCount;
  uint64_t id = S().nextId++;
  S().entries.push_back({id, Ref<Behaviour>(S().starting), S().starting, child, parent});
  // Looks the child up by id because entries move and get erased; a missing one has ended and been
  // swept.
  pp.condition = [id] { return FindEntry(id) == nullptr || FindEntry(id)->stopped; };
}

RoutineHandle Routines::Start(Behaviour* owner, Routine routine) {
  if (routine.Done()) return {};
  // The routine already ran to its first wait; a refused one is destroyed with the parameter.
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log::Warning("routine not started: its object is inactive");
    return {};
  }
  uint64_t id = S().nextId++;
  Routine::Handle h = routine.Release();
  S().entries.push_back({id, Ref<Behaviour>(owner), owner, h, {}});
  // Routines awaited before the first wait were registered without an owner: adopt them.
  for (bool changed = true; changed;) {
    // If A awaits B and B awaits C, the list holds C, B, A: the first pass adopts B, the second C,
    // and a third finds nothing left.
    changed = false;
    for (auto& e : S().entries) {
      if (e.ownerKey || !e.parent) continue;
      for (auto& p : S().entries)
        if (p.handle == e.parent && p.ownerKey == owner) {
          e.owner = Ref<Behaviour>(owner);
          e.ownerKey = owner;
          changed = true;
        }
    }
  }
  return {id};
}

void Routines::Stop(RoutineHandle h) {
  if (!h) return;
  if (Entry* e = FindEntry(h.id)) e->stopped = true;
  Sweep();
}

void Routines::StopAll(const Behaviour* owner) {
  for (auto& e : S().entries)
    if (e.ownerKey == owner) e.stopped = true;
  Sweep();
}

bool Routines::IsRunning(RoutineHandle h) {
  Entry* e = h ? FindEntry(h.id) : nullptr;
  return e && !e->stopped;
}

void Routines::Resume(Phase phase) {
  auto& s = S();
  ++s.resuming;
  // Entries added during the pass wait for the next one; indices stay valid because Sweep does
  // nothing until the count is back to zero.
  size_t n = s.entries.size();
  for (size_t i = 0; i < n; ++i) {
    if (s.entries[i].stopped) continue;
    if (!s.entries[i].owner) {  // owner destroyed
      s.entries[i].stopped = true;
      continue;
    }
    Routine::Handle h = s.entries[i].handle;
    if (!Ready(h.promise(), phase)) continue;
    h.promise().wait = WaitKind::None;
    Behaviour* previous = s.starting;
    s.starting = s.entries[i].owner.Get();
    s.entries[i].running = true;
    h.resume();  // may push entries (invalidates references)
    s.starting = previous;
    s.entries[i].running = false;
    // The coroutine stays suspended at its end, so its frame lives until a Sweep destroys it.
    if (h.promise().done) s.entries[i].stopped = true;
  }
  --s.resuming;
  Sweep();
}

size_t Routines::Count() {
  size_t n = 0;
  for (auto& e : S().entries) n += !e.stopped;
  return n;
}

void Routines::Clear() {
  for (auto& e : S().entries) e.stopped = true;
  Sweep();
}

}  // namespace engine
