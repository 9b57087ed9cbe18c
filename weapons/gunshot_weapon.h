// GunshotWeapon: a firearm. Fires pooled bullets from its muzzle under a minimum interval, kicks its own
// body back, flashes and sounds, and keeps its holder, the holder's friends and its vehicle out of its
// line of fire by handing their colliders to each bullet.
#pragma once
#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "weapons/weapon.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace game {

class Bullet;
class VehiclePart;

class GunshotWeapon : public Weapon {
 public:
  // Minimum seconds of game time between two shots of Fire.
  float FireRate = 1;
  // Seconds between shots that auto-attack passes to CustomFire.
  float AutoAttackFireRate = 1;
  // Factor of the push its bullets give what they strike.
  float RecoilForce = 1000;
  // Factor of the kick each shot gives the weapon's own body.
  float WeaponRecoil = 1000;
  float BulletSpeed = 0;
  float BulletDistance = 0;
  float autoAimRadius = 10;
  bool isAutoAiming = false;
  // The body mass the gun started with.
  float startMass = 0;
  int Damage = 19;
  std::shared_ptr<Sprite> weaponSprite;
  // The muzzle, and a point behind it: a shot flies from the second through the first, and the
  // distance between them scales the bullet speed.
  Ref<Transform> bulletPosition;
  Ref<Transform> bulletDirectionPosition;
  Ref<ParticleSystem> shootParticle;
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> shootClip;
  // The bullet template (a pooled bullet is fired; CustomFire without one runs Fire).
  Ref<GameObject> bulletPrefab;
  Ref<Rigidbody2D> rigid;
  // Game time of the last shot, seconds.
  float lastShootFrame = 0;
  // Set while the auto-fire routine is to keep firing.
  bool AutoFireActive = false;

  void Start() override;

  // One shot, refused within FireRate seconds of game time of the last shot.
  void Fire() override;
  // One shot gated by fireRate seconds of game time since the last shot, without burst fire.
  virtual void CustomFire(float fireRate);
  // Toggles the auto-fire stream: a Fire every AutoAttackFireRate seconds of game time, the first one
  // interval after the start. Without a bullet template it only calls Fire.
  void AutoFire();
  // Toggles auto-aim: stops a running auto-fire and flips isAutoAiming; a gun with a body keeps its body
  // type while auto-aiming and gets it back when auto-aim turns off.
  void AutoAim();

  void PlayShootClip();

  // The gun's trigger-zone collider, set in its template.
  Collider2D* TriggerZone() const { return triggerZone.Get(); }
  // The body type kept when auto-aim turned on.
  RigidbodyType2D BodyTypeBeforeAiming() const { return rigidBodyKinematicBeforeAiming; }

  template <class V>
  void Visit(V& v) {
    Weapon::Visit(v);
    v("FireRate", FireRate);
    v("AutoAttackFireRate", AutoAttackFireRate);
    v("RecoilForce", RecoilForce);
    v("WeaponRecoil", WeaponRecoil);
    v("BulletSpeed", BulletSpeed);
    v("BulletDistance", BulletDistance);
    v("autoAimRadius", autoAimRadius);
    v("isAutoAiming", isAutoAiming);
    v("startMass", startMass);
    v("Damage", Damage);
    v("weaponSprite", weaponSprite);
    v("triggerZone", triggerZone);
    v("bulletPosition", bulletPosition);
    v("bulletDirectionPosition", bulletDirectionPosition);
    v("shootParticle", shootParticle);
    v("audioSource", audioSource);
    v("shootClip", shootClip);
    v("bulletPrefab", bulletPrefab);
    v("rigid", rigid);
  }

 protected:
  // The shot vector: behind-the-muzzle point minus muzzle; bullets fly along its reverse.
  Vec2 ShotVector() const;
  // The holder sits in a vehicle that is not a built one (Fire refuses to shoot from it).
  bool HolderInForeignVehicle() const;
  // Adds the colliders of the holder's built vehicle and of the holder's friends to ignoreCollision.
  void IgnoreHolderCompanions();
  // The body: rigid, or the one on the weapon's object before Start has looked it up.
  Rigidbody2D* Body() const;
  // Takes the next pooled bullet, places it at the muzzle and launches it with ignoreCollision, which
  // is emptied afterwards. Without a pool nothing is fired.
  void ShootBullet();
  // The rate-limited single shot of Fire: recoil, the holder's segments (setting "CanHoortMe"), vehicle
  // and friends ignored, one pooled bullet, effects.
  void FireOnce();
  // Recoil: pushes the body along the shot vector at the muzzle.
  void Kick();
  void PlayEffects();
  Routine AutoFireRoutine();

 private:
  Ref<Collider2D> triggerZone;
  RoutineHandle autoFireCoroutine;
  RigidbodyType2D rigidBodyKinematicBeforeAiming = RigidbodyType2D::Dynamic;
  Ref<VehiclePart> vehiclePart;
};

}  // namespace game
