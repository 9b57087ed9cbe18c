// Reference-counted ignoring of collisions between two colliders: the first request switches the pair's
// collision off, the release of the last request switches it on again. Pairs are unordered and keyed by
// the colliders' handles, so a new collider is never taken for a destroyed one; a destroyed collider's
// pairs are dropped.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/object.h"

namespace engine {
class Collider2D;
}

namespace game {

class IgnoreCollisionStackController {
 public:
  // One more request that a and b do not collide; nothing when either is missing (a destroyed collider
  // reads as missing through its Ref).
  static void RequestIgnoreCollision(Collider2D* a, Collider2D* b);
  // Releases one earlier request for the pair; the last release lets them collide again.
  static void RequestDontIgnoreCollision(Collider2D* a, Collider2D* b);
  static void IgnoreCollisionSubstituteMethod(Collider2D* a, Collider2D* b, bool ignore);
  // Forgets every request; the physics world keeps ignoring the pairs it ignores.
  static void Clear();

  // Outstanding requests for the pair (0 when absent).
  static int Count(const Collider2D* a, const Collider2D* b);
  // Number of pairs with outstanding requests.
  static size_t PairCount();

 private:
  struct ColliderPair {
    ObjectHandle A, B;  // in argument order; equality and hash ignore the order
    bool operator==(const ColliderPair& o) const { return (A == o.A && B == o.B) || (A == o.B && B == o.A); }
  };
  struct PairHash {
    size_t operator()(const ColliderPair& p) const;
  };
  struct State {
    std::unordered_map<ColliderPair, int, PairHash> stack;
    // Each collider with the partners it has pairs with, to drop its pairs when it is destroyed.
    std::unordered_map<uint64_t, std::vector<ObjectHandle>> partners;
    bool hooked = false;
    uint64_t sweptAtDestroyed = 0;  // Object::DestroyedCount() at the last sweep
  };
  static State& S();
  static void Forget(const ColliderPair& p);
  static void DropDestroyed();
};

}  // namespace game
