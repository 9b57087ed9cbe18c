/*
 * Gives an object health, resistance per kind of damage, and burn and acid effects on its
 * material. Collision, trigger and particle callbacks lead to TakeDamage or Ignite, and Update
 * ends a fire when burnDuration passes without new flame contact. Burning, Cooling and Acid share
 * the handle c, so one runs at a time and each clears it when it finishes. They also share
 * fadeValue, the strength of the effect, so one routine continues from where another left it.
 */
#include "foundation/damage/game_entity.h"

#include "foundation/damage/projectile.h"
#include "foundation/damage/resistance.h"
#include "foundation/tutorial/tutorial_hints.h"
#include "foundation/tutorial/tutorial_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/save_store.h"

namespace game {

namespace {
constexpr Color kBurnColor{3.8867922f, 1.5236402f, 0, 0};
constexpr Color kAcidColor{2.13337f, 5.0912633f, 0, 0};
// Seconds between two steps of the burn, cool-down and acid effects.
constexpr float kStep = 0.4f;

bool IsRuberoid(const Collider2D* own) { return own && own->gameObject()->CompareTag("Ruberoid"); }
bool IsFlame(const GameObject* g) { return g && g->CompareTag("Flame"); }

void StartLoop(const Ref<AudioSource>& s) {
  if (AudioSource* a = s.Get(); a && !a->isPlaying()) a->Play();
}
void SetVolume(const Ref<AudioSource>& s, float v) {
  if (AudioSource* a = s.Get()) a->volume = v;
}
void StopLoop(const Ref<AudioSource>& s) {
  if (AudioSource* a = s.Get()) a->Stop();
}
}  // namespace

// Expects the complement of a resistance, not the resistance itself: for a resistance of 30
// TakeDamage passes 70, and 30 reaches ReduceByResistance.
float GameEntity::CalculateResistence(float resistence, float damage) {
  return ReduceByResistance(damage, 100.f - resistence);
}

int GameEntity::ResistenceTo(DamageType damageType) const {
  switch (damageType) {
    case DamageType::Laser: return laserResistence;
    case DamageType::Fire: return fireResistence;
    case DamageType::Bullet: return bulletResistence;
    case DamageType::Explosion: return explosionResistence;
  }
  return 0;
}

void GameEntity::TakeDamage(DamageType damageType, float damage) {
  health -= CalculateResistence(100.f - static_cast<float>(ResistenceTo(damageType)), damage);
  // Health may go on falling below zero, but died_ lets onDie fire only once.
  if (health <= 0 && !died_) {
    died_ = true;
    onDie.Invoke();
  }
}

void GameEntity::OnCollisionEnter2D(const Collision2D& collision) {
  if (IsRuberoid(collision.otherCollider.Get())) return;
  GameObject* other = collision.gameObject();
  if (!other) return;
  // Damage grows with the projectile's x scale, and the absolute value keeps a mirrored one from
  // healing. Damage 10 at scale -0.5 gives 10 * 0.5 * 2 = 10.
  if (auto* bullet = other->GetComponent<Projectile>())
    TakeDamage(DamageType::Bullet, bullet->GetDamage() * std::abs(other->transform()->localScale().x) * 2);
  if (other->CompareTag("Player") && !doubleTap) doubleTap = true;
}

void GameEntity::OnCollisionStay2D(const Collision2D& collision) {
  if (IsRuberoid(collision.otherCollider.Get())) return;
  if (IsFlame(collision.gameObject())) Ignite();
}

void GameEntity::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  GameObject* g = other->gameObject();
  if (g->CompareTag("Player") && !doubleTap) {
    TutorialHints::Show(TutorialKeys::doubleTapPick);
    doubleTap = true;
    auto circles = gameObject()->GetComponents<CircleCollider2D>();
    if (!circles.empty()) Destroy(circles.back());
  }
  if (IsFlame(g)) Ignite();
}

void GameEntity::OnTriggerStay2D(Collider2D* other) {
  if (other && IsFlame(other->gameObject())) Ignite();
}

// Leaving a flame resets the burn timer too, so burnDuration counts from the last contact.
void GameEntity::OnTriggerExit2D(Collider2D* other) {
  if (other && IsFlame(other->gameObject())) Ignite();
}

void GameEntity::OnParticleCollision(GameObject* other) {
  if (IsFlame(other)) Ignite();
}

void GameEntity::Start() {
  // With the key already stored, the first player contact neither shows the hint nor removes a
  // circle collider.
  doubleTap = SaveStore::KeyExists(TutorialKeys::doubleTapPick);
  if (SpriteRenderer* r = materialObject.Get()) material = r->material();
  fadePropertyID = "_PoisonFade";
  recolorPropertyID = "_RecolorFade";
  disolvePropertyID = "_FullAlphaDissolveFade";
  addColorID = "_AddColorFade";
  if (!isFireProof && flameContainer)
    for (Transform* child : flameContainer->transform()->children()) flames.emplace_back(child->gameObject());
}

void GameEntity::Update() {
  if (!isBurning) return;
  burnTimer += Time::deltaTime;
  if (burnTimer >= burnDuration) Extinguish();
}

bool GameEntity::RoutineRuns() const { return c && Routines::IsRunning(c); }

// Renews the burn on each flame contact but starts Burning only when the handle is free. While
// another routine runs, just the flag and the timer change.
void GameEntity::Ignite(bool) {
  isBurning = true;
  burnTimer = 0;
  if (RoutineRuns()) return;
  if (material) material->SetColor("_PoisonColor", kBurnColor);
  else LogMissingMaterial();
  c = StartRoutine(Burning());
}

// Cooling starts at once if the handle is free; otherwise a Burning in progress finds isBurning
// false at its end and starts it.
void GameEntity::Extinguish() {
  isBurning = false;
  burnTimer = 0;
  if (!RoutineRuns()) c = StartRoutine(Cooling());
}

void GameEntity::StartAcid() {
  if (RoutineRuns() || isAcidProof) return;
  if (material) material->SetColor("_PoisonColor", kAcidColor);
  else LogMissingMaterial();
  c = StartRoutine(Acid());
}

void GameEntity::LogMissingMaterial() const {
  Log::Debug("meterial reference missing for object ", gameObject()->name);
}

// Needs a material, which both callers check first. A material without the property counts as 1,
// so the first step returns 0.95.
float GameEntity::LowerDissolve() {
  float dissolve = material->HasProperty(disolvePropertyID) ? material->GetFloat(disolvePropertyID) : 1.f;
  dissolve = Mathf::Clamp01(dissolve - 0.05f);
  material->SetFloat(disolvePropertyID, dissolve);
  return dissolve;
}

void GameEntity::ShowFade() {
  if (material && material->HasProperty(fadePropertyID)) {
    material->SetFloat(fadePropertyID, fadeValue);
    material->SetFloat(recolorPropertyID, fadeValue);
  } else {
    LogMissingMaterial();
  }
}

void GameEntity::SetFlamesActive(bool active) {
  for (auto& f : flames)
    if (GameObject* g = f.Get()) g->SetActive(active);
}

Routine GameEntity::Burning() {
  if (fadeValue >= 1) co_await NextFrame();
  TakeDamage(DamageType::Fire, 2);
  co_await WaitForSeconds(kStep);
  if (!isFireProof) {
    StartLoop(burnAudioSource);
    // From fadeValue 0 this takes about ten steps, or four seconds. Each step lowers the dissolve
    // value by 0.05, so it goes from 1 to about 0.5 in one full burn.
    while (fadeValue < 1) {
      SetVolume(burnAudioSource, fadeValue);
      // With fewer flames than steps the index runs past the list, and the remaining steps light
      // nothing.
      if (i >= 0 && i < static_cast<int>(flames.size())) {
        if (GameObject* flame = flames[i].Get()) flame->SetActive(true);
        else i = 0;
      }
      ++i;
      fadeValue = Mathf::Clamp01(fadeValue + 0.1f);
      ShowFade();
      if (material && material->HasProperty(fadePropertyID)) LowerDissolve();
      co_await WaitForSeconds(kStep);
    }
  } else {
    // A fireproof object gets one small step per run, so its tint builds up only through repeated
    // flame contact.
    fadeValue = Mathf::Clamp01(fadeValue + 0.005f);
    if (material) material->SetFloat(addColorID, fadeValue);
    else LogMissingMaterial();
  }
  // The health test at the end of the routine keeps a dying object from starting Cooling.
  if (health <= 0) Destroy(gameObject());
  c = {};
  // The fire went out while this routine ran: cool down now.
  if (!isBurning && health > 0) c = StartRoutine(Cooling());
}

Routine GameEntity::Cooling() {
  co_await WaitForSeconds(1);
  // The exact comparison ends the loop because Clamp01 turns a step past zero into exactly 0.
  while (fadeValue != 0) {
    co_await WaitForSeconds(kStep);
    fadeValue = Mathf::Clamp01(fadeValue - 0.1f);
    if (isFireProof) {
      if (material) material->SetFloat(addColorID, fadeValue);
      else LogMissingMaterial();
    } else {
      SetVolume(burnAudioSource, fadeValue);
      ShowFade();
    }
  }
  c = {};
  StopLoop(burnAudioSource);
  SetFlamesActive(false);
  // The next burn lights the flames from the first one again.
  i = 0;
}

// Does a single step, then starts itself again through StartAcid until the object is dissolved. A
// dissolve value of 1 falls by 0.05 a step and needs about twenty; without a material, fadeValue
// ends it after about ten steps from 0.
Routine GameEntity::Acid() {
  if (fadeValue >= 1) co_await NextFrame();
  co_await WaitForSeconds(kStep);
  bool dissolved = false;
  StartLoop(acidAudioSource);
  SetVolume(acidAudioSource, fadeValue);
  fadeValue = Mathf::Clamp01(fadeValue + 0.1f);
  if (material) {
    material->SetFloat(fadePropertyID, fadeValue);
    material->SetFloat(recolorPropertyID, fadeValue);
    dissolved = LowerDissolve() <= 0;
  } else {
    LogMissingMaterial();
    dissolved = fadeValue >= 1;
  }
  // Cleared before StartAcid is called, which would otherwise see this routine still running and
  // return.
  c = {};
  if (dissolved) {
    StopLoop(acidAudioSource);
    co_return;
  }
  if (fadeValue > 0) StartAcid();
}

ENGINE_REGISTER_COMPONENT(GameEntity);

}  // namespace game
