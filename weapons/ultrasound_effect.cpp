/*
 * Runs a damaging pulse as a routine tied to the object's enabled state. Activate and Deactivate
 * only switch the object; the enable and disable hooks start and stop the routine and keep
 * isActive right when something else does the switching. Each step hurts at the radius shown since
 * the previous step, and only then widens it.
 */
#include "weapons/ultrasound_effect.h"

#include <algorithm>
#include <unordered_set>

#include "characters/balance_hip.h"
#include "characters/player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UltraSoundEffect);

void UltraSoundEffect::Activate() {
  if (isActive) return;
  isActive = true;
  gameObject()->SetActive(true);
}

void UltraSoundEffect::Deactivate() {
  if (!isActive) return;
  isActive = false;
  gameObject()->SetActive(false);
}

void UltraSoundEffect::OnEnable() {
  isActive = true;
  c = StartRoutine(Fire());
}

void UltraSoundEffect::OnDisable() {
  isActive = false;
  if (c) StopRoutine(c);
  c = {};
}

void UltraSoundEffect::Grow() {
  // The limit is tested before growing, so the wave overshoots it by up to one step: with
  // maxRadius 1 it runs 0.4, 0.8, 1.2 and then 0.4 again.
  if (Radius > static_cast<float>(maxRadius)) Radius = 0;
  Radius += kGrowth;
  if (GameObject* shown = wave.Get()) shown->transform()->SetLocalScale({Radius, Radius, 1});
}

Routine UltraSoundEffect::Fire() {
  Grow();
  for (;;) {
    co_await WaitForSeconds(kStepSeconds);
    if (CircleCollider2D* ring = circle.Get())
      ring->SetRadius((ring->radius() > kRingMax ? 0 : ring->radius()) + kRingGrowth);
    Hit();
    Grow();
  }
}

// A character counts once per step, whichever of its segments the wave finds.
void UltraSoundEffect::Hit() {
  game::Player* owner = player.Get();
  if (!owner) return;
  std::vector<Ref<Collider2D>> spared;
  // TeamColliders may be unset; then the owner alone is spared.
  if (game::Player::TeamColliders) spared = game::Player::TeamColliders(owner->team);
  std::unordered_set<const Collider2D*> team;
  for (const Ref<Collider2D>& s : spared)
    if (s) team.insert(s.Get());
  std::vector<game::Player*> hit;
  Vec3 at = transform()->position();
  for (Collider2D* col : Physics2D::OverlapCircleAll({at.x, at.y}, Radius, Physics2D::kAllLayers)) {
    if (team.count(col)) continue;
    Rigidbody2D* body = col->attachedRigidbody();
    BalanceHip* hip = body ? body->GetComponent<BalanceHip>() : nullptr;
    game::Player* victim = hip ? hip->player.Get() : nullptr;
    // Colliders without a body, or whose body carries no BalanceHip with a player, drop out here,
    // as do the owner and characters already collected.
    if (!victim || victim == owner || std::find(hit.begin(), hit.end(), victim) != hit.end()) continue;
    hit.push_back(victim);
  }
  for (game::Player* victim : hit) {
    victim->DeactivateBalance();
    victim->TakeDamage(kDamage, game::Player::ResistanceType::Sound, DamageType::Bullet);
    Log::Debug("ultrasound hit ", victim->gameObject()->name);
  }
}

}  // namespace game
