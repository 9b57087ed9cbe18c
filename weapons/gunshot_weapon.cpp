/*
 * Turns trigger calls into pooled bullets and runs the auto-fire and auto-aim toggles. Single
 * shots, bursts and CustomFire share lastShootFrame as their clock and ignoreCollision as a
 * working list: a shot kicks the body, gathers the colliders to ignore, hands them to the bullet
 * in ShootBullet and plays its effects. AutoFireRoutine calls Fire on a timer, and the aiming step
 * starts and stops that same routine through its handle. Start has to run before aiming, because
 * it keeps the behind-the-muzzle point and the starting mass that the aiming step puts back.
 */
#include "weapons/gunshot_weapon.h"

#include "characters/balance_hip.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "weapons/bullet_pool.h"
#include "foundation/settings/settings_keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle_part.h"
#include "weapons/bullet.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GunshotWeapon);

namespace {

void AddColliders(std::vector<Ref<Collider2D>>& list, const GameObject* obj) {
  for (Collider2D* c : obj->GetComponentsInChildren<Collider2D>(true)) list.emplace_back(c);
}

}  // namespace

void GunshotWeapon::Start() {
  Weapon::Start();
  if (Bullet* b = bulletPrefab ? bulletPrefab->GetComponent<Bullet>() : nullptr) b->damage = static_cast<float>(Damage);
  vehiclePart = Ref<VehiclePart>(GetComponent<VehiclePart>());
  helperTransform = bulletDirectionPosition;
  searchLayers_ = ~LayerMask::GetMask({"Bullet"});
  if (!rigid) rigid = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
  if (Rigidbody2D* body = rigid.Get()) startMass = body->mass();
}

// With the muzzle at (2, 0) and the point behind it at (1.5, 0) this gives (-0.5, 0): Kick pushes
// the gun by (-500, 0) at a WeaponRecoil of 1000, and ShootBullet sends the bullet along (0.5, 0).
// A missing point gives zero, and an unaimed shot is then not launched.
Vec2 GunshotWeapon::ShotVector() const {
  const Transform* muzzle = bulletPosition.Get();
  const Transform* behind = bulletDirectionPosition.Get();
  if (!muzzle || !behind) return {};
  return Vec2(behind->position()) - Vec2(muzzle->position());
}

bool GunshotWeapon::HolderInForeignVehicle() const {
  const game::Player* holder = Player.Get();
  const GameObject* vehicle = holder ? holder->InVehicle.Get() : nullptr;
  return vehicle && !vehicle->GetComponent<VehiclePart>();
}

// Only appends and does not look for duplicates, so the caller has to clear the list once its
// shots are out. A vehicle part gives one collider, a friend's segment all that it has.
void GunshotWeapon::IgnoreHolderCompanions() {
  game::Player* holder = Player.Get();
  if (!holder) return;
  if (GameObject* vehicle = holder->InVehicle.Get())
    if (VehiclePart* part = vehicle->GetComponent<VehiclePart>())
      for (const Ref<VehiclePart>& p : part->currentObject)
        if (VehiclePart* member = p.Get())
          if (auto* c = member->GetComponentInChildren<Collider2D>(true)) ignoreCollision->emplace_back(c);
  for (const Ref<game::Player>& f : holder->friendList)
    if (game::Player* friendPlayer = f.Get())
      for (const Ref<BalanceHip>& hip : friendPlayer->hips)
        if (BalanceHip* segment = hip.Get()) AddColliders(*ignoreCollision, segment->gameObject());
}

Rigidbody2D* GunshotWeapon::Body() const { return rigid ? rigid.Get() : GetComponent<Rigidbody2D>(); }

void GunshotWeapon::IgnoreOwnVehicle() {
  if (VehiclePart* part = vehiclePart.Get())
    for (const Ref<VehiclePart>& p : part->currentObject)
      if (VehiclePart* member = p.Get()) AddColliders(*ignoreCollision, member->gameObject());
}

void GunshotWeapon::ShootBullet(bool aimed) {
  BulletPool* pool = BulletPool::Current();
  Bullet* bullet = pool ? pool->GetBullet() : nullptr;
  Transform* muzzle = bulletPosition.Get();
  if (bullet && muzzle) {
    bullet->transform()->SetPositionAndRotation(muzzle->position(), muzzle->rotation());
    if (Collider2D* own = GetComponentInChildren<Collider2D>(true)) ignoreCollision->emplace_back(own);
    Vec2 direction = -ShotVector();
    if (aimed && isAutoAiming) {
      direction = -Vec2(directionTest);
      bullet->transform()->SetPositionAndRotation(initialPosition, muzzle->rotation());
    }
    // Nothing recorded yet while auto-aiming: the bullet stays switched off.
    if (direction.x != 0 || direction.y != 0)
      bullet->Init(direction, BulletSpeed, BulletDistance, gameObject(), ignoreCollision.get(),
                   static_cast<float>(Damage));
  }
}

void GunshotWeapon::Kick() {
  Rigidbody2D* body = Body();
  if (body && bulletPosition) body->AddForceAtPosition(ShotVector() * WeaponRecoil, Vec2(bulletPosition->position()));
}

void GunshotWeapon::PlayEffects() {
  if (ParticleSystem* p = shootParticle.Get()) p->Play();
  PlayMuzzleAnim();
  PlayShootClip();
}

void GunshotWeapon::PlayMuzzleAnim() {
  if (Animator* anim = shootMuzzleAnim.Get()) {
    anim->gameObject()->SetActive(true);
    anim->Play(nimHash, 0);
  }
}

bool GunshotWeapon::Mounted() const {
  const VehiclePart* part = vehiclePart.Get();
  return part && !part->currentObject.empty();
}

void GunshotWeapon::PlayShootClip() {
  if (AudioSource* source = audioSource.Get(); source && shootClip) source->PlayOneShot(shootClip);
}

// Both paths test and stamp lastShootFrame, so once one has fired, the other is refused in the
// same frame as long as FireRate is not negative.
void GunshotWeapon::Fire() {
  if (IsSemiAutomatic) burstCoroutine_ = StartRoutine(BurstRoutine());
  FireOnce();
}

Routine GunshotWeapon::BurstRoutine() {
  if (!(lastShootFrame + FireRate < Time::time)) co_return;
  // FireRate gates only the start of the burst. Three shots leave at about 0, 0.2 and 0.4 s, and
  // as each moves lastShootFrame, the next Fire is timed from the last of them. The pool is looked
  // up on every pass, so the burst ends if it goes away.
  for (int count = 0; count < ShootsPerActive && BulletPool::Current(); ++count) {
    lastShootFrame = Time::time;
    Kick();
    if (Rigidbody2D* body = Body(); body && bulletPosition)
      body->AddForceAtPosition(Vec2(transform()->up()) * WeaponUpForce, Vec2(bulletPosition->position()));
    IgnoreHolderCompanions();
    IgnoreOwnVehicle();
    ShootBullet(true);  // the list grows over the burst: each bullet ignores what the earlier ones did
    PlayEffects();
    co_await WaitForSeconds(0.2f);
  }
  ignoreCollision->clear();
}

void GunshotWeapon::FireOnce() {
  if (!(Time::time > lastShootFrame + FireRate)) return;
  // Stamp and kick come before the vehicle check below, so a shot refused there still uses up the
  // interval and moves the gun. With FireRate 1 and a shot at 5 s, a call at 6 s is refused and
  // one at 6.1 s passes.
  lastShootFrame = Time::time;
  Kick();

  // A stored value of exactly 1 puts the holder's own segment colliders on the list; with another
  // value they are not added here.
  if (game::Player* holder = Player.Get(); holder && SaveStore::Load(SettingsKeys::CanHoortMe) == 1.f) {
    for (const Ref<BalanceHip>& hip : holder->hips)
      if (BalanceHip* segment = hip.Get())
        if (HipCollider* hc = segment->hipCollider.Get(); hc && hc->_colliders)
          ignoreCollision->emplace_back(hc->_colliders);
  }
  // A holder in a vehicle that is not a built one does not shoot; the list waits for the next shot.
  if (HolderInForeignVehicle()) return;
  IgnoreHolderCompanions();
  IgnoreOwnVehicle();
  ShootBullet(true);
  ignoreCollision->clear();
  PlayEffects();
}

void GunshotWeapon::CustomFire(float fireRate) {
  if (!bulletPrefab) Fire();
  if (!(Time::time > lastShootFrame + fireRate)) return;
  lastShootFrame = Time::time;
  if (bulletPrefab) {
    Kick();
    IgnoreHolderCompanions();
    // False keeps the shot on the muzzle's own line even while auto-aiming, whatever direction is
    // recorded.
    ShootBullet(false);
    ignoreCollision->clear();
    if (ParticleSystem* p = shootParticle.Get()) p->Play();
  }
  PlayMuzzleAnim();
  PlayShootClip();
}

void GunshotWeapon::AutoFire() {
  if (!AutoFireActive) {
    AutoFireActive = true;
    if (bulletPrefab) autoFireCoroutine = StartRoutine(AutoFireRoutine());
    else Fire();
    return;
  }
  if (!bulletPrefab) {
    Fire();
    return;
  }
  // Only the streams of this toggle end: the auto-fire routine and a running burst.
  if (autoFireCoroutine) StopRoutine(autoFireCoroutine);
  if (burstCoroutine_) StopRoutine(burstCoroutine_);
  autoFireCoroutine = {};
  burstCoroutine_ = {};
  AutoFireActive = false;
}

// At a rate of 0.5 s and frames of 0.25 s, two frames count the timer down to 0 and the third
// fires. Fire still applies FireRate, so a shorter AutoAttackFireRate cannot push the gun beyond
// it.
Routine GunshotWeapon::AutoFireRoutine() {
  float timer = AutoAttackFireRate;
  while (AutoFireActive) {
    if (timer > 0) {
      timer -= Time::deltaTime;
    } else {
      timer = AutoAttackFireRate;
      Fire();
    }
    co_await NextFrame();  // also after a shot, so a zero rate cannot spin within one frame
  }
  // FollowTarget starts a new routine only while this handle is empty.
  autoFireCoroutine = {};
}

void GunshotWeapon::AutoAim() {
  if (autoFireCoroutine) {
    AutoFireActive = false;
    StopRoutine(autoFireCoroutine);
    autoFireCoroutine = {};
  }
  bool wasOn = isAutoAiming;
  isAutoAiming = !isAutoAiming;
  // FollowTarget makes an unmounted gun's body static, so the type is read when aiming starts and
  // put back when it ends.
  if (Rigidbody2D* body = Body()) {
    if (wasOn) body->SetBodyType(rigidBodyKinematicBeforeAiming);
    else rigidBodyKinematicBeforeAiming = body->bodyType();
  }
}

}  // namespace game
