/*
 * Runs a continuous laser as two routines that meet in the flag isFiring. The Fire calls set the
 * flag and, when no beam routine exists, Activate gathers the colliders to pass through and starts
 * Beam. Beam charges, casts one ray per frame while the flag holds, then BeamOff undoes the
 * visible and audible state and clears laserCoroutine so that a later call can start afresh.
 * CustomFire adds StopTimer, which drops the flag once the calls stop coming.
 */
#include "weapons/laser_rifle_weapon.h"

#include <algorithm>

#include "characters/balance_hip.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "foundation/settings/settings_keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/save_store.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LaserRifleWeapon);

namespace {
constexpr float kCustomFireHold = 0.25f;
}  // namespace

void LaserRifleWeapon::Awake() {
  GunshotWeapon::Awake();
  layer_ = ~LayerMask::GetMask({"Bullet"});
  if (Transform* picture = laserLineImage.Get()) picture->gameObject()->SetActive(false);
}

void LaserRifleWeapon::Fire() {
  isFiring = !isFiring;
  // A call made while Beam still runs only flips the flag, so switching off and on again within
  // the charge continues the same activation with its old pass-through list.
  if (!laserCoroutine) Activate();
}

void LaserRifleWeapon::Fire(bool fire) {
  isFiring = fire;
  if (fire && !laserCoroutine) Activate();
}

// Each call refills the timer, and c keeps a single StopTimer running, so repeated calls hold the
// beam. One lone call expires after about 0.25 s, well inside the two-second charge, so the charge
// completes and no ray is cast.
void LaserRifleWeapon::CustomFire(float) {
  timer = kCustomFireHold;
  Fire(true);
  if (!c) c = StartRoutine(StopTimer());
}

void LaserRifleWeapon::Activate() {
  // The pass-through list belongs to this activation: the rifle itself, what was handed over, and the
  // holder's body.
  passThrough_.assign(ignoreCollision->begin(), ignoreCollision->end());
  // Inactive children are included, so a part of the rifle that is switched on while the beam
  // burns does not block it.
  for (Collider2D* own : GetComponentsInChildren<Collider2D>(true)) passThrough_.emplace_back(own);
  if (game::Player* holder = Player.Get(); holder && SaveStore::Load(SettingsKeys::CanHoortMe) == 1.f)
    for (const Ref<BalanceHip>& hip : holder->hips)
      if (BalanceHip* segment = hip.Get())
        if (HipCollider* hc = segment->hipCollider.Get(); hc && hc->_colliders) passThrough_.push_back(hc->_colliders);
  laserCoroutine = StartRoutine(Beam());
}

Routine LaserRifleWeapon::StopTimer() {
  while (timer > 0) {
    timer -= Time::deltaTime;
    co_await NextFrame();
  }
  isFiring = false;
  // Clearing the handle lets the next CustomFire start a new countdown; otherwise the refilled
  // timer would have nothing to run it down.
  c = {};
}

Routine LaserRifleWeapon::Beam() {
  ParticleSystem* charge = shootParticle.Get();
  if (charge) {
    charge->main.loop = true;
    charge->Play();
  }
  // The charge does not look at isFiring, so switching off now takes effect only after it. The
  // particle scale grows from 1 at the start through 2.5 after one second towards 4 at the end.
  for (float t = 0; t < kChargeSeconds; t += Time::deltaTime) {
    if (charge) {
      float s = 1 + 1.5f * t;
      charge->transform()->SetLocalScale({s, s, 0});
    }
    co_await NextFrame();
  }
  if (ParticleSystem* hit = hitEffect.Get(); hit && !hit->isPlaying()) hit->Play();
  if (AudioSource* source = audioSource.Get()) {
    source->clip = shootClip;
    source->loop = true;
    source->Play();
  }
  lastTag_.clear();
  if (Collider2D* beam = shootCollider.Get()) beam->SetEnabled(true);
  if (Transform* picture = laserLineImage.Get()) picture->gameObject()->SetActive(true);
  beamOn_ = true;
  // The flag is tested once per frame, after the wait, so the beam is always taken down by this
  // routine and not by the caller that cleared the flag.
  while (isFiring) {
    CastBeam();
    co_await NextFrame();
  }
  BeamOff();
}

// The direction runs from the rear point to the muzzle. With the rear point at (1, 0), the muzzle
// at (3, 0) and a distance of 20, the free end is (23, 0); a hit 5 units away moves it to (8, 0)
// and the picture is scaled to 5.25.
void LaserRifleWeapon::CastBeam() {
  Transform* muzzle = bulletPosition.Get();
  Transform* behind = bulletDirectionPosition.Get();
  if (!muzzle || !behind) return;
  Vec2 m(muzzle->position());
  Vec2 u = m - Vec2(behind->position());
  float len = u.Magnitude();
  // Points that nearly coincide give no direction: the vector becomes zero instead of being
  // divided by a tiny length, and the end stays at the muzzle.
  u = len > 1e-5f ? u / len : Vec2{};
  Vec2 end = m + u * laserDistance;
  Physics2D::RaycastAll(m, u, ContactFilter2D{layer_, false}, laserDistance, hits_);
  auto passes = [this](const Collider2D* c) {
    return std::any_of(passThrough_.begin(), passThrough_.end(),
                       [c](const Ref<Collider2D>& r) { return r.Get() == c; });
  };
  // The nearest struck collider that the beam does not pass through.
  const RaycastHit2D* struck = nullptr;
  // The hits are searched for the smallest distance, so their order does not matter except on a
  // tie, where the first one stays.
  for (const RaycastHit2D& hit : hits_)
    if (Collider2D* col = hit.colliderPtr(); col && !passes(col) && (!struck || hit.distance < struck->distance))
      struck = &hit;
  if (struck) {
    end = struck->point;
    Collider2D* col = struck->colliderPtr();
    if (Rigidbody2D* body = struck->rigidbody()) {
      // Push and damage are applied in full on each frame the beam rests on the body, so both are
      // amounts per frame and not per second.
      body->AddForceAtPosition(u * RecoilForce, end);
      if (BalanceHip* segment = body->GetComponent<BalanceHip>())
        if (game::Player* character = segment->player.Get())
          character->TakeDamage(static_cast<float>(Damage), game::Player::ResistanceType::None, DamageType::Laser);
    }
    SwitchSurfaceEffects(col->gameObject()->tag);
  }
  beamEnd_ = end;
  if (ParticleSystem* hit = hitEffect.Get()) {
    hit->transform()->SetPosition({end.x, end.y, 0});
    Vec3 d = hit->transform()->position() - transform()->position();
    hit->transform()->SetLocalRotation(d.z);  // a 2D transform turns about z only
  }
  if (Transform* picture = laserLineImage.Get()) picture->SetLocalScale({(end - m).Magnitude() + 0.25f, 0.1f, 0});
}

void LaserRifleWeapon::SurfaceEffectsOff() {
  for (const Ref<GameObject>* e : {&playerHitParticles, &stoneHitParticles, &metalHitParticles, &woodHitParticles,
                                   &alienHitParticles, &plasticHitParticles})
    if (GameObject* g = e->Get()) g->SetActive(false);
}

void LaserRifleWeapon::SwitchSurfaceEffects(const std::string& tag) {
  // The effects are cleared only when the tag changes, before the new one is switched on, so a
  // beam moving from wood to metal does not leave both showing.
  if (tag != lastTag_) {
    lastTag_ = tag;
    SurfaceEffectsOff();
  }
  // A tag without an entry of its own, such as that of an untagged object, falls back to the stone
  // effect.
  GameObject* effect = tag == "Character" ? playerHitParticles.Get()
                       : tag == "Wood"    ? woodHitParticles.Get()
                       : tag == "Alien"   ? alienHitParticles.Get()
                       : tag == "Beige"   ? plasticHitParticles.Get()
                       : tag == "Metal"   ? metalHitParticles.Get()
                                          : stoneHitParticles.Get();
  if (effect) effect->SetActive(true);
}

void LaserRifleWeapon::BeamOff() {
  beamOn_ = false;
  if (Transform* picture = laserLineImage.Get()) picture->gameObject()->SetActive(false);
  if (Collider2D* beam = shootCollider.Get()) beam->SetEnabled(false);
  if (ParticleSystem* hit = hitEffect.Get()) hit->Stop();
  if (ParticleSystem* charge = shootParticle.Get()) charge->Stop();
  if (AudioSource* source = audioSource.Get()) {
    source->Stop();
    source->loop = false;
    source->clip = nullptr;
  }
  // Beam calls this as its last step, so the handle is released only when nothing of the old
  // activation remains to be done.
  laserCoroutine = {};
  SurfaceEffectsOff();
}

}  // namespace game
