/*
 * Keeps a request count per collider pair and calls the physics engine only when a pair's first
 * request arrives or its last one is released. The stack map holds the counts and partners indexes
 * the same pairs by collider, so both must change together. S() hooks up the frame-end sweep and
 * the engine reset on first use, and the sweep goes through partners to find pairs with a
 * destroyed collider.
 */
#include "foundation/collision/ignore_collision_stack_controller.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/engine_statics.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace game {

namespace {
// The index fills the upper 32 bits and the generation the lower ones; DropDestroyed splits the
// key the same way. Index 2 with generation 5 becomes 0x0000000200000005.
uint64_t Key(ObjectHandle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }
}  // namespace

size_t IgnoreCollisionStackController::PairHash::operator()(const ColliderPair& p) const {
  // Sorting the two keys makes (a, b) and (b, a) hash alike, as the unordered operator== requires.
  uint64_t lo = std::min(Key(p.A), Key(p.B)), hi = std::max(Key(p.A), Key(p.B));
  return std::hash<uint64_t>{}(hi * 0x9E3779B97F4A7C15ull ^ lo);
}

IgnoreCollisionStackController::State& IgnoreCollisionStackController::S() {
  static State s;
  if (!s.hooked) {
    s.hooked = true;
    // Destroyed colliders leave at the end of a frame, or all at once on a reset.
    Engine::AddSystem(
        EnginePhase::FrameEnd, [] { DropDestroyed(); }, 1000);
    EngineStatics::Register(&Clear);
  }
  return s;
}

void IgnoreCollisionStackController::RequestIgnoreCollision(Collider2D* a, Collider2D* b) {
  if (!a || !b) return;
  State& s = S();
  ColliderPair key{a->GetHandle(), b->GetHandle()};
  auto it = s.stack.find(key);
  if (it != s.stack.end()) {
    ++it->second;
    return;
  }
  s.stack.emplace(key, 1);
  s.partners[Key(key.A)].push_back(key.B);
  s.partners[Key(key.B)].push_back(key.A);
  Physics2D::IgnoreCollision(a, b, true);
}

void IgnoreCollisionStackController::RequestDontIgnoreCollision(Collider2D* a, Collider2D* b) {
  if (!a || !b) return;
  State& s = S();
  ColliderPair key{a->GetHandle(), b->GetHandle()};
  auto it = s.stack.find(key);
  if (it == s.stack.end()) return;
  if (--it->second > 0) return;
  s.stack.erase(it);
  Forget(key);
  Physics2D::IgnoreCollision(a, b, false);
}

void IgnoreCollisionStackController::IgnoreCollisionSubstituteMethod(Collider2D* a, Collider2D* b, bool ignore) {
  if (!a || !b) return;
  if (ignore) RequestIgnoreCollision(a, b);
  else RequestDontIgnoreCollision(a, b);
}

void IgnoreCollisionStackController::Clear() {
  State& s = S();
  s.stack.clear();
  s.partners.clear();
}

int IgnoreCollisionStackController::Count(const Collider2D* a, const Collider2D* b) {
  if (!a || !b) return 0;
  State& s = S();
  auto it = s.stack.find({a->GetHandle(), b->GetHandle()});
  return it == s.stack.end() ? 0 : it->second;
}

size_t IgnoreCollisionStackController::PairCount() { return S().stack.size(); }

// Takes the pair out of both colliders' partner lists and drops a list that becomes empty.
void IgnoreCollisionStackController::Forget(const ColliderPair& p) {
  State& s = S();
  auto drop = [&s](ObjectHandle from, ObjectHandle partner) {
    auto it = s.partners.find(Key(from));
    if (it == s.partners.end()) return;
    std::erase(it->second, partner);
    if (it->second.empty()) s.partners.erase(it);
  };
  drop(p.A, p.B);
  drop(p.B, p.A);
}

void IgnoreCollisionStackController::DropDestroyed() {
  State& s = S();
  // Nothing was destroyed since the last sweep: every collider is still there.
  uint64_t destroyed = Object::DestroyedCount();
  if (destroyed == s.sweptAtDestroyed) return;
  s.sweptAtDestroyed = destroyed;
  // Dead pairs are collected first because Forget erases from partners, which could invalidate the
  // iterator of the loop below.
  std::vector<ColliderPair> dead;
  for (auto& [key, list] : s.partners) {
    ObjectHandle self{static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)};
    if (Object::Resolve(self)) continue;
    for (ObjectHandle partner : list) dead.push_back({self, partner});
  }
  // With both colliders gone the pair is collected once from each side; the second erase returns 0
  // and Forget is skipped.
  for (const ColliderPair& p : dead)
    if (s.stack.erase(p)) Forget(p);
}

}  // namespace game
