// Player: health, damage, death, the bleed-out after lost limbs, regeneration and recorded positions.
#include <algorithm>

#include "characters/balance_hip.h"
#include "characters/health_bar.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "foundation/audio/velocity_play_audio_player.h"
#include "foundation/damage/resistance.h"
#include "foundation/settings/settings_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"

namespace game {

namespace {
// Damage passes through TakeDamage, which updates the health bar and calls Die once health reaches
// zero. A lost limb raises hipDamageValue and starts one TakeHipDamage loop, which feeds
// TakeDamage until death. Die stops the character's routines and may schedule its removal; the
// methods that bring it back cancel that removal first. A dismembered character cannot be brought
// back by them.
constexpr float kLimbBleed = 5;
constexpr float kBleedInterval = 0.05f;
constexpr float kDisappearSeconds = 20;
constexpr float kAddedHealth = 500;
}  // namespace

void Player::ShowHealth(float current, float max, Color color) {
  if (HealthBar* bar = healthSlider.Get()) bar->SetHealth(current, max, color);
}

void Player::TakeDamage(float damage, ResistanceType type, DamageType damageType) {
  if (isImmortal || !isAlive) return;
  // Damage of type None passes this test even when resistanceType is All.
  if (type != ResistanceType::None && (resistanceType == ResistanceType::All || resistanceType == type)) return;
  switch (damageType) {
    case DamageType::Laser: damage = ReduceByResistance(damage, laserResistance); break;
    case DamageType::Fire:
    case DamageType::Explosion: damage = ReduceByResistance(damage, fireResistance); break;
    case DamageType::Bullet: break;
  }
  health -= damage;
  // The bar runs from green to red: 75 of 100 gives r = 0.75 and the colour (0.25, 0.75, 0). A
  // maximum of zero shows red instead of dividing by it.
  float r = std::clamp(maxHealth != 0 ? health / maxHealth : 0.f, 0.f, 1.f);
  ShowHealth(health, maxHealth, {1 - r, r, 0, 1});
  if (health <= 0 && isAlive) Die();
}

void Player::Die() {
  if (!isAlive) return;
  if (VelocityPlayAudioPlayer* sound = velocityPlayAudioPlayer.Get()) sound->Dead();
  if (isMonster && monsterIdleSound) monsterIdleSound->gameObject()->SetActive(false);
  DeactivateBalance();
  health = 0;
  // Set before the drop, the vehicle exit and the event, so whatever they call sees a dead
  // character and a nested Die returns at once.
  isAlive = false;
  isAutoAttack = false;
  if (leftHandIk && rightHandIk) {
    leftHandIk->SetActive(false);
    rightHandIk->SetActive(false);
  }
  if (isWalking && walkCoroutine) {
    StopRoutine(walkCoroutine);
    walkCoroutine = {};
  }
  if (autoAttackCoroutine) {
    StopRoutine(autoAttackCoroutine);
    autoAttackCoroutine = {};
  }
  if (SaveStore::Load(SettingsKeys::Drop) == 1.f) Drop();
  if (InVehicle) ExitVehicle();
  // Raised after the item and vehicle steps, so listeners run once those are done.
  OnPlayerDied.Invoke();
  if (HealthBar* bar = healthSlider.Get()) bar->gameObject()->SetActive(false);
  if (SaveStore::Load(SettingsKeys::Disappear) == 1.f) {
    for (const Ref<BalanceHip>& hip : hips)
      if (hip && hip->hipCollider) hip->hipCollider->Disolve();
    if (!disappearCoroutine) disappearCoroutine = StartRoutine(DisappearAfter(kDisappearSeconds));
  }
}

Routine Player::DisappearAfter(float seconds) {
  co_await WaitForSeconds(seconds);
  disappearCoroutine = {};
  Destroy(gameObject());
}

// ---- lost limbs ----

void Player::TakeDamageFromHip() {
  // Each call adds 5 to the shared bleed. Two calls give 10, which over ten segments costs 1
  // health per tick.
  hipDamageValue += kLimbBleed;
  if (!takeHipDamageCoroutine) takeHipDamageCoroutine = StartRoutine(TakeHipDamage());
}

void Player::TakeDamageFromHip(float force) {
  if (hips.empty()) return;
  // The divisor is the current number of segments, so a smaller body loses more per tick. With
  // type None and Bullet no resistance lowers the damage, though isImmortal still blocks it.
  TakeDamage(force / static_cast<float>(hips.size()), ResistanceType::None, DamageType::Bullet);
}

Routine Player::TakeHipDamage() {
  while (isAlive) {
    // The value is read again each tick, so another lost limb speeds up a loop already running.
    TakeDamageFromHip(hipDamageValue);
    if (!isAlive) break;
    co_await WaitForSeconds(kBleedInterval);
  }
  takeHipDamageCoroutine = {};
}

// ---- back to life ----

namespace {
// A dead character's pending disappearance and its segments' dissolving stop.
void CancelDisappearance(Player& p, RoutineHandle& pending) {
  if (pending) {
    p.StopRoutine(pending);
    // Emptied through the reference, so a later death can schedule a new disappearance.
    pending = {};
  }
  for (const Ref<BalanceHip>& hip : p.hips)
    if (hip && hip->hipCollider) hip->hipCollider->CancelDisolve();
}
}  // namespace

void Player::Regenerate() {
  if (isDismembered) return;
  // Must come before the character lives on, or the routine started at death would still destroy
  // the object.
  CancelDisappearance(*this, disappearCoroutine);
  isAlive = true;
  // The search includes inactive objects because Die switches the bar's object off.
  if (!healthSlider) healthSlider = GetComponentInChildren<HealthBar>(true);
  if (HealthBar* bar = healthSlider.Get()) bar->gameObject()->SetActive(true);
  health = _defaultHealth;
  ShowHealth(_defaultHealth, _defaultHealth, HealthBar::kHealthy);
  ActivateBalance();
}

void Player::AddHealh() {
  if (isDismembered) return;
  CancelDisappearance(*this, disappearCoroutine);
  isAlive = true;
  // Added to whatever is left, without an upper limit; after Die, which sets health to 0, the
  // character returns with 500.
  health += kAddedHealth;
  if (HealthBar* bar = healthSlider.Get()) {
    bar->gameObject()->SetActive(true);
    ShowHealth(_defaultHealth + kAddedHealth, _defaultHealth + kAddedHealth, HealthBar::kHealthy);
  }
  if (ParticleSystem* particle = hpParticle.Get()) particle->Play();
  ActivateBalance();
}

void Player::Revive() {
  if (isDismembered) return;
  CancelDisappearance(*this, disappearCoroutine);
  ActivateBalance();
  isAlive = true;
}

void Player::Scream() {
  if (VelocityPlayAudioPlayer* sound = velocityPlayAudioPlayer.Get()) sound->Hit(50);
}

// ---- recorded positions ----

void Player::SaveHipPosition() {
  for (const Ref<BalanceHip>& hip : hips) {
    if (!hip) continue;
    Vec3 p = hip->transform()->position();
    // Positions are appended, so a second call extends the list and leaves its first entry as it
    // was.
    hipsPositions.push_back({p.x, p.y});
    Log::Debug("save");
  }
}

void Player::CompareHipPosition() {
  if (hipsPositions.empty()) return;
  Vec2 first = hipsPositions[0];
  for (const Ref<BalanceHip>& hip : hips) {
    if (!hip) continue;
    Vec3 p = hip->transform()->position();
    // Every segment is measured against the first recorded position. One at a distance of 2 or
    // less is left alone; one at 3 loses its hinge and is disabled.
    if (Vec2::Distance({p.x, p.y}, first) <= 2) continue;
    auto* joint = hip->GetComponent<HingeJoint2D>();
    if (!joint) continue;
    Destroy(joint);
    hip->SetEnabled(false);
    Log::Debug("destroi");
  }
}

}  // namespace game
