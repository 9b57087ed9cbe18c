/*
 * Keeps one body segment at its pose, turns hits into blood and damage, and takes the segment off
 * the character when a hinge breaks. Awake collects the character, body and joints; from then on
 * BalanceFixedUpdate steers the body while Balances holds. OnShot shows blood first and then
 * passes the damage on through TakeDamage. isDismembered ends balancing and untyped damage, while
 * isBleeding holds back further bleeding effects until a timed routine clears it.
 */
#include "characters/balance_hip.h"

#include <cmath>

#include "characters/blood_bleed_tint.h"
#include "characters/blood_impact_behaviour.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/damage/damage_type.h"
#include "foundation/damage/resistance.h"
#include "foundation/pools/pool_generator.h"
#include "foundation/surfaces/play_audio_effect.h"
#include "foundation/utils/utils.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BalanceHip);

namespace {

// y and z scale of a blood effect.
float BloodSize(float value) { return Mathf::Clamp(value, 2.f, 11.f); }

// Direction from a toward b, zero when they (almost) meet.
Vec2 DirectionTo(Vec2 a, Vec2 b) {
  Vec2 d = b - a;
  float len = d.Magnitude();
  // Nearly equal points give zero instead of a division by almost nothing; a difference of (3, 4)
  // has length 5 and becomes (0.6, 0.8).
  return len <= 0.00001f ? Vec2{} : d * (1.f / len);
}

Routine StopBleedingAfter(BalanceHip* hip, float seconds) {
  co_await WaitForSeconds(seconds);
  hip->StopBleeding();
}

}  // namespace

game::HipCollider* BalanceHip::HipCollider() const { return hipCollider.Get(); }

void BalanceHip::Awake() {
  player = GetComponentInParent<game::Player>(true);
  rb = GetComponent<Rigidbody2D>();
  joints.clear();
  // The component order becomes the index that SetHingeLimits takes, so reordering the joints on
  // the object changes which one a caller reaches.
  for (HingeJoint2D* j : GetComponents<HingeJoint2D>()) joints.emplace_back(j);
  if (auto* box = GetComponent<BoxCollider2D>()) _collider = box;
  audioSource = GetComponent<AudioSource>();
}

void BalanceHip::OnEnable() { restingAngleTemp = 0; }

void BalanceHip::Start() {
  rot = {0, 0, transform()->localRotation()};
  startRotation_ = transform()->localRotation();
  startAngle_ = 270;
}

bool BalanceHip::Balances() const {
  if (isDismembered || !enabled()) return false;
  const game::Player* p = player.Get();
  return p && p->isAlive;
}

void BalanceHip::BalanceFixedUpdate() {
  if (Balances()) Balance(restingAngleTemp);
}

void BalanceHip::Balance(float angle) {
  if (Time::time < rate + 0.01f) return;
  // Written before the checks below, so a step that is skipped for a flip still uses up the 0.01 s
  // interval.
  rate = Time::time;
  Rigidbody2D* body = rb.Get();
  if (isDismembered || !body) return;
  if (flipPending_) {
    flipPending_ = false;
    return;
  }
  // With an offset of 30 the target is 240 degrees, or 60 when the segment is reversed.
  body->MoveRotationToward(TargetAngle(angle), force * Time::fixedDeltaTime);
}

void BalanceHip::SetHingeLimits(Vec2 limits, int hingeIndex, bool useLimits) {
  if (hingeIndex < 0 || hingeIndex >= static_cast<int>(joints.size())) return;
  HingeJoint2D* joint = joints[hingeIndex].Get();
  if (!joint) return;
  bool left = player && player->transform()->localScale().x < 0;
  // A mirrored character's hinges turn the other way: {10, 40} becomes {-10, -40} when it faces
  // left.
  joint->SetLimits(left ? JointAngleLimits2D{-limits.x, -limits.y} : JointAngleLimits2D{limits.x, limits.y});
  if (!useLimits) joint->SetUseLimits(false);
}

void BalanceHip::TakeDamage(float damage) {
  if (isDismembered || !player) return;
  player->TakeDamage(ReduceByResistance(damage, resistance), game::Player::ResistanceType::None, DamageType::Bullet);
}

GameObject* BalanceHip::Splash(Vec2 point, Vec2 dir, float size) const {
  PoolGenerator* pools = PoolGenerator::Instance();
  if (!blood || !pools) return nullptr;
  GameObject* splash = pools->RequestPrefab(blood.Get(), point);
  if (!splash) return nullptr;
  if (auto* look = splash->GetComponent<BloodImpactBehaviour>()) look->SetColor(bloodColor);
  splash->transform()->SetRotation(std::atan2(dir.y + 90, dir.x) * Mathf::Rad2Deg);
  splash->transform()->SetLocalScale({2, size, size});
  return splash;
}

void BalanceHip::BloodSplash(Vec2 hitPoint, Vec2 origin, float damage) {
  // Damage 100 gives size 5; anything below 40 stays at 2 and anything above 220 at 11.
  Splash(hitPoint, DirectionTo(hitPoint, origin), BloodSize(damage / 20));
}

void BalanceHip::StartBleed(Vec3 worldPosition, float damage) {
  Log::Debug("Start bleed");
  if (!bloodBleed || isBleeding) return;
  isBleeding = true;
  GameObject* bleed = Instantiate(bloodBleed.Get(), worldPosition, 0);
  if (bleed) {
    float s = BloodSize(damage / 15);
    bleed->transform()->SetLocalScale({2, s, s});
    TintBloodBleed(bleed, bloodColor);
    bleed->SetActive(true);
    Destroy(bleed, 6);
  }
  // Runs even when no effect was created, or isBleeding would stay set and block later bleeding.
  // The effect lives 6 s but the flag clears after 4, so a new one can overlap the old.
  StopBleedingIn(4);
}

float BalanceHip::BulletDamageDivisor() const {
  const game::Player* p = player.Get();
  // The fallback keeps the callers from dividing by zero or a negative number; with 100, a shot of
  // 500 damage gets blood of size 5.
  return p && p->damageForceBullet > 0 ? p->damageForceBullet : 100;
}

void BalanceHip::StopBleedingIn(float seconds) { StartRoutine(StopBleedingAfter(this, seconds)); }

void BalanceHip::OnShot(const Shot& shot) {
  Log::Debug("SHOT");
  float s = BloodSize(shot.damage / BulletDamageDivisor());
  Splash(shot.point, shot.normal, s);
  // The splash above also appears on a detached segment, whose damage TakeDamage then drops;
  // bleeding needs a character.
  if (!player) return;
  if (bloodBleed && !isBleeding) {
    isBleeding = true;
    if (GameObject* bleed = Instantiate(bloodBleed.Get(), {shot.point.x, shot.point.y, 0}, 0)) {
      bleed->transform()->SetLocalScale({2, s, s});
      TintBloodBleed(bleed, bloodColor);
      bleed->SetActive(true);
      Destroy(bleed, 6);
    }
    StopBleedingIn(4);
  }
  TakeDamage(shot.damage);
}

void BalanceHip::OnJointBreak2D(Joint2D*) {
  // Breaks within 0.5 s of a handled one count as the same loss, so the character is not hurt
  // again for each joint.
  if (Time::time < lastTime + 0.5f) return;
  lastTime = Time::time;
  isDismembered = true;
  for (const Ref<GameObject>& point : bloodPoints)
    if (point) point->SetActive(true);
  if (game::Player* p = player.Get()) {
    bool wasAlive = p->isAlive;
    p->isDismembered = true;
    if (wasAlive && isImportantHip) p->Die();
    if (!isImportantHip) p->TakeDamageFromHip();
    if (boneCrackAudioEffect)
      if (auto clip = boneCrackAudioEffect->GetRandomClip())
        if (SFXManager* sfx = SFXManager::Current()) {
          Vec3 at = transform()->position();
          sfx->CustomClip3D(clip, {at.x, at.y}, 1);
        }
    // Segments hinged to this body go with it. The search is one link deep: a segment hinged to
    // one of those is not marked here.
    if (!audioSource) {
      for (const Ref<BalanceHip>& other : p->hips) {
        BalanceHip* h = other.Get();
        if (!h || h == this) continue;
        for (const Ref<HingeJoint2D>& j : h->joints)
          if (j && rb && j->connectedBody() == rb.Get()) h->isDismembered = true;
      }
    }
  }
  // player stays set after the detaching, so the trace below can still name the character, and
  // isDismembered alone tells that the segment is off.
  transform()->SetParent(nullptr);
  // A lost limb is rare and worth a trace in the crash report of any later fault.
  std::string text = "BALANCE HIP: joint broke, segment detached: " + gameObject()->name;
  if (const game::Player* p = player.Get()) text += " of " + p->gameObject()->name;
  Log::Error(text);
  Utils::CrashLog(text);
}

}  // namespace game
