// Player: the burn queue. The character's burning segments tick one after another.
#include <algorithm>

#include "characters/hip_collider.h"
#include "characters/player.h"

namespace game {

namespace {
// One StartBurning loop serves the whole character, taking segments from the front of hipsToBurn;
// requests only add to that queue.
constexpr float kDissolveDamage = 2;
constexpr float kTickWait = 0.4f;
constexpr float kHideWait = 2;
}  // namespace

void Player::StartBurnFromHipCollider(HipCollider* hipCollider, bool disolve, float damage) {
  if (!hipCollider) return;
  if (std::find(hipsToBurn.begin(), hipsToBurn.end(), Ref<HipCollider>(hipCollider)) == hipsToBurn.end())
    hipsToBurn.emplace_back(hipCollider);
  // If a loop is already running, its own disolve and damage values stay in force for the added
  // segment.
  if (!c) c = StartRoutine(StartBurning(disolve, damage));
}

Routine Player::StartBurning(bool disolve, float damage) {
  while (!hipsToBurn.empty()) {
    // The segment stays queued during its tick, so asking for it again meanwhile adds no
    // duplicate.
    Ref<HipCollider> h = hipsToBurn.front();
    if (disolve) damage = kDissolveDamage;
    if (h) h->EnsureMaterial();
    co_await WaitForSeconds(kTickWait);
    if (h && h->fadeValue >= 1) co_await NextFrame();
    if (HipCollider* segment = h.Get()) {
      segment->BurnTick(this, damage, false);
      if (disolve) {
        if (isAlive) Scream();
        co_await WaitForSeconds(kHideWait);
        if (isAlive && h) h->HideSegment();
      }
    }
    // The queue may have been emptied during the waits.
    if (!hipsToBurn.empty()) hipsToBurn.erase(hipsToBurn.begin());
    co_await NextFrame();
  }
  c = {};
}

}  // namespace game
