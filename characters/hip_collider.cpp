/*
 * Runs a body segment's damage states as timed routines that move named material parameters and
 * pass harm to the character. Ignite hands the segment to its character's burn queue or starts
 * OwnBurn; BurnTick does one step and ignites neighbours. Update counts the burn down, and
 * Extinguish starts the cool-down. Acid renews itself one tick at a time through StartAcid. Handle
 * c admits one tracked routine, so each must clear it before the next can start.
 */
#include "characters/hip_collider.h"

#include "characters/balance_hip.h"
#include "characters/player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HipCollider);

namespace {
constexpr const char* kPoisonColor = "_PoisonColor";
constexpr const char* kPoisonFade = "_PoisonFade";
constexpr const char* kRecolorFade = "_RecolorFade";
constexpr const char* kDissolveFade = "_FullAlphaDissolveFade";
constexpr const char* kAddColorFade = "_AddColorFade";
constexpr const char* kGlitchFade = "_GlitchFade";
constexpr const char* kBoneAlpha = "_CustomFadeAlpha";

constexpr float kFireDamage = 15;
constexpr float kFadeStep = 0.1f;
constexpr float kCoolStep = 0.3f;

// The material of the first sprite renderer under the object (itself included), with the alpha
// parameters the look starts from.
std::shared_ptr<Material> MaterialUnder(GameObject* g, const char* alphaProperty) {
  if (!g) return nullptr;
  auto* r = g->GetComponentInChildren<SpriteRenderer>(true);
  if (!r) return nullptr;
  std::shared_ptr<Material> m = r->material();
  // Seeds the alpha only when it is missing, so a value already on the material survives.
  if (!m->HasProperty(alphaProperty)) m->SetFloat(alphaProperty, 1);
  return m;
}

void SetActiveIf(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

void ApplyClothesLook(Player* character, float fade, float dissolve) {
  if (!character) return;
  for (auto* slot : {&character->actualShirt, &character->actualVest, &character->actualHelmet, &character->actualShoes,
                     &character->actualPants}) {
    for (const Ref<GameObject>& cloth : *slot) {
      if (!cloth) continue;
      auto* r = cloth->GetComponent<SpriteRenderer>();
      if (!r) continue;
      std::shared_ptr<Material> m = r->material();
      // The offsets keep the clothes' poison fade behind the flesh's and their dissolve value
      // below it: fade 0.6 gives 0.1, dissolve 0.8 gives 0.65.
      m->SetFloat(kPoisonFade, fade - 0.5f);
      m->SetFloat(kRecolorFade, fade);
      m->SetFloat(kDissolveFade, dissolve - 0.15f);
    }
  }
}

// ---- lifecycle ----

void HipCollider::Awake() { SetTicksPaused(kTickUpdate, !isBurning); }

void HipCollider::Start() { StartRoutine(StartUpRoutine()); }

Routine HipCollider::StartUpRoutine() {
  _colliders = GetComponentInChildren<Collider2D>(true);
  boneMaterial = MaterialUnder(boneSprite.Get(), kBoneAlpha);
  flames.clear();
  if (GameObject* container = flameContainer.Get())
    for (Transform* child : container->transform()->children()) flames.emplace_back(child->gameObject());
  co_await WaitForSeconds(0.8f);
  EnsureMaterial();
}

void HipCollider::EnsureMaterial() {
  if (!material) material = MaterialUnder(gameObject(), kDissolveFade);
}

void HipCollider::OnJointBreak2D(Joint2D* joint) {
  // An enabled BalanceHip receives the break itself; forwarding it then as well would handle one
  // break twice.
  if (BalanceHip* hip = balanceHip.Get(); hip && !hip->enabled()) hip->OnJointBreak2D(joint);
}

void HipCollider::Update() {
  burnTimer += Time::deltaTime;
  if (burnTimer >= burnDuration) Extinguish();
}

void HipCollider::SetLook(const char* property, float value) const {
  if (material) material->SetFloat(property, value);
}

float HipCollider::GetLook(const char* property) const { return material ? material->GetFloat(property) : 0.f; }

void HipCollider::PlayLoop(AudioSource* source) const {
  if (!source) return;
  if (!source->isPlaying()) source->Play();
  source->volume = fadeValue;
}

void HipCollider::HideSegment() {
  if (BalanceHip* hip = balanceHip.Get()) hip->gameObject()->SetActive(false);
}

// ---- fire ----

void HipCollider::Ignite(bool disolve) {
  Log::Debug("FLAME");
  if (!gameObject()->activeInHierarchy()) return;
  burnTimer = 0;
  isBurning = true;
  SetTicksPaused(kTickUpdate, false);
  if (!material) return;
  // Fire and acid drive the same fade parameters, so this colour is what tells them apart.
  material->SetColor(kPoisonColor, kBurnColor);
  if (Player* p = player.Get()) {
    p->StartBurnFromHipCollider(this, disolve, kFireDamage);
    return;
  }
  if (!c) c = StartRoutine(OwnBurn(disolve, kFireDamage));
}

void HipCollider::BurnTick(Player* character, float damage, bool clearOwnHandle) {
  if (!isFireProof) {
    PlayLoop(burnAudioSource.Get());
    // The size check also keeps an empty flame list from being indexed.
    if (i >= static_cast<int>(flames.size())) {
      i = 0;
    } else {
      SetActiveIf(flames[i], true);
    }
    ++i;
  }
  // From 0 the fade is full after ten ticks, while the flesh's dissolve value drops from 1 to
  // about 0.5. The character loses balance at about the sixth tick.
  fadeValue = Mathf::Clamp01(fadeValue + kFadeStep);
  if (material) {
    if (isFireProof) {
      SetLook(kAddColorFade, fadeValue);
    } else {
      SetLook(kPoisonFade, fadeValue);
      SetLook(kRecolorFade, fadeValue);
      SetLook(kDissolveFade, GetLook(kDissolveFade) - 0.05f);
    }
  }
  if (character) {
    ApplyClothesLook(character, fadeValue, GetLook(kDissolveFade));
    character->TakeDamage(damage, Player::ResistanceType::None, DamageType::Fire);
    if (fadeValue > 0.5f) character->DeactivateBalance();
  }
  // With the handle cleared, the rest of a dissolving OwnBurn runs untracked, and Extinguish can
  // start the cool-down meanwhile.
  if (clearOwnHandle) c = {};
  // Ignite marks an active neighbour as burning at once, so two segments that list each other do
  // not keep re-igniting one another.
  for (const Ref<HipCollider>& next : nextHipsTourn)
    if (HipCollider* n = next.Get(); n && !n->isBurning) n->Ignite(false);
}

Routine HipCollider::OwnBurn(bool disolve, float damage) {
  if (disolve) damage = 2;
  EnsureMaterial();
  co_await WaitForSeconds(0.4f);
  if (fadeValue >= 1) co_await NextFrame();
  BurnTick(nullptr, damage, true);
  if (!disolve) co_return;
  BalanceHip* hip = balanceHip.Get();
  Player* owner = hip ? hip->player.Get() : nullptr;
  if (owner && owner->isAlive) owner->Scream();
  co_await WaitForSeconds(2);
  // Both are looked up again because the segment's BalanceHip or its character may have gone
  // during the two seconds.
  hip = balanceHip.Get();
  owner = hip ? hip->player.Get() : nullptr;
  if (owner && !owner->isAlive) HideSegment();
}

void HipCollider::Extinguish() {
  isBurning = false;
  SetTicksPaused(kTickUpdate, true);
  burnTimer = 0;
  if (!c) c = StartRoutine(CoolDown());
}

Routine HipCollider::CoolDown() {
  EnsureMaterial();
  co_await WaitForSeconds(1);
  // Clamp01 ends the fade on exactly 0, which this test relies on. From 1 it goes 0.7, 0.4, 0.1,
  // 0: four rounds of 0.6 s, each dealing 15 fire damage before the character's own filtering.
  while (fadeValue != 0) {
    co_await WaitForSeconds(0.6f);
    if (Player* p = player.Get()) p->TakeDamage(kFireDamage, Player::ResistanceType::None, DamageType::Fire);
    fadeValue = Mathf::Clamp01(fadeValue - kCoolStep);
    if (isFireProof) {
      SetLook(kAddColorFade, fadeValue);
    } else {
      if (AudioSource* s = burnAudioSource.Get()) s->volume = fadeValue;
      SetLook(kPoisonFade, fadeValue);
      SetLook(kDissolveFade, fadeValue);
    }
  }
  // Flames go out one at a time, so three take 3.9 s. c stays held until the last is out, which
  // keeps acid and dissolve from starting.
  if (!isFireProof) {
    for (const Ref<GameObject>& flame : flames) {
      co_await WaitForSeconds(1.3f);
      SetActiveIf(flame, false);
    }
  }
  c = {};
  if (AudioSource* s = burnAudioSource.Get()) s->Stop();
}

// ---- acid ----

void HipCollider::StartAcid() {
  if (c) return;
  if (material) material->SetColor(kPoisonColor, kAcidColor);
  c = StartRoutine(AcidTick());
}

Routine HipCollider::AcidTick() {
  EnsureMaterial();
  isAciding = true;
  co_await WaitForSeconds(0.8f);
  if (fadeValue >= 1) co_await NextFrame();
  if (isAcidProof) {
    SetLook(kAddColorFade, fadeValue);
  } else {
    PlayLoop(acidAudioSource.Get());
    fadeValue = Mathf::Clamp01(fadeValue + acidResistance * kFadeStep);
    SetLook(kPoisonFade, fadeValue);
    SetLook(kRecolorFade, fadeValue);
    SetLook(kDissolveFade, GetLook(kDissolveFade) - acidResistance * 0.05f);
  }
  if (Player* p = player.Get()) {
    ApplyClothesLook(p, fadeValue, GetLook(kDissolveFade));
    p->TakeDamage(acidResistance * kFireDamage, Player::ResistanceType::None, DamageType::Bullet);
    if (fadeValue > 0.5f) p->DeactivateBalance();
  }
  // Must come before the StartAcid call below, which returns while c is set; otherwise the acid
  // would end after one tick.
  c = {};
  for (const Ref<HipCollider>& next : nextHipsTourn)
    if (HipCollider* n = next.Get(); n && !n->isBurning) n->StartAcid();
  // An acid-proof segment whose fade stays 0 stops here after one tick, having already taken
  // damage and spread the acid.
  if (fadeValue > 0) StartAcid();
  isAciding = false;
}

// ---- dissolve and glitch ----

void HipCollider::Disolve() {
  if (c || !gameObject()->activeInHierarchy()) return;
  dissolving_ = true;
  c = StartRoutine(Dissolving());
}

// Starting from alpha 1, flesh takes about 20 steps of 0.4 s and bones about 20 of 0.2 s; with the
// 4 s and 2 s waits the character is destroyed after roughly 18 s. A missing material just skips
// its loop.
Routine HipCollider::Dissolving() {
  EnsureMaterial();
  if (!boneMaterial) boneMaterial = MaterialUnder(boneSprite.Get(), kBoneAlpha);
  co_await WaitForSeconds(4);
  while (material && material->GetFloat(kDissolveFade) > 0) {
    co_await WaitForSeconds(0.4f);
    material->SetFloat(kDissolveFade, material->GetFloat(kDissolveFade) - 0.05f);
  }
  co_await WaitForSeconds(2);
  while (boneMaterial && boneMaterial->GetFloat(kBoneAlpha) > 0) {
    co_await WaitForSeconds(0.2f);
    boneMaterial->SetFloat(kBoneAlpha, boneMaterial->GetFloat(kBoneAlpha) - 0.05f);
  }
  if (Player* p = player.Get()) Destroy(p->gameObject());
  dissolving_ = false;
  c = {};
}

void HipCollider::CancelDisolve() {
  // c may hold a burn, cool-down or acid routine instead, and those must not be stopped here.
  if (!dissolving_) return;
  StopRoutine(c);
  c = {};
  dissolving_ = false;
  SetLook(kDissolveFade, 1);
  if (boneMaterial) boneMaterial->SetFloat(kBoneAlpha, 1);
}

void HipCollider::Glitch() { SetLook(kGlitchFade, 0.6f); }

void HipCollider::StopGlitch() { SetLook(kGlitchFade, 0); }

}  // namespace game
