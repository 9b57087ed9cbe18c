// GunshotWeapon: a firearm. Fires pooled bullets from its muzzle under a minimum interval, kicks its own
// body back, flashes and sounds, and keeps its holder, the holder's friends and its vehicle out of its
// line of fire by handing their colliders to each bullet.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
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
  // Factor of the upward kick of each shot of a burst.
  float WeaponUpForce = 1000;
  float BulletSpeed = 0;
  float BulletDistance = 0;
  // Fire shoots a burst of ShootsPerActive shots 0.2 s apart.
  bool IsSemiAutomatic = false;
  int ShootsPerActive = 0;
  // Auto-aim: search radius (a mounted gun searches 5 further), state and the current target (the
  // object of a character's body-segment collider).
  float autoAimRadius = 10;
  bool isAutoAiming = false;
  Ref<GameObject> target;
  // The gun records no shot direction while auto-aiming (flame throwers).
  bool isFireWeapon = false;
  // Shot vector and muzzle position recorded by the aiming step; a shot while auto-aiming uses them.
  Vec3 directionTest;
  Vec3 initialPosition;
  // The body mass the gun started with.
  float startMass = 0;
  int Damage = 19;
  std::shared_ptr<Sprite> weaponSprite;
  // The muzzle, and a point behind it: a shot flies from the second through the first, and the
  // distance between them scales the bullet speed.
  Ref<Transform> bulletPosition;
  Ref<Transform> bulletDirectionPosition;
  // The rear end of the gun: the shotgun's recoil direction.
  Ref<Transform> weaponEndPosition;
  Ref<ParticleSystem> shootParticle;
  // The muzzle flash: the animator's object is switched on and plays the state nimHash.
  Ref<Animator> shootMuzzleAnim;
  std::string nimHash;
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
  // The aiming step (see gunshot_weapon_aim.cpp).
  void LateUpdate() override;
  void OnDestroy() override;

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

  virtual void PlayShootClip();
  virtual void PlayMuzzleAnim();
  // The gun belongs to a built vehicle.
  bool Mounted() const;

  // The gun's trigger-zone collider, set in its template.
  Collider2D* TriggerZone() const { return triggerZone.Get(); }
  // The body type kept when auto-aim turned on.
  RigidbodyType2D BodyTypeBeforeAiming() const { return rigidBodyKinematicBeforeAiming; }

  template <class V> void Visit(V& v) {
    Weapon::Visit(v);
    v("FireRate", FireRate);
    v("AutoAttackFireRate", AutoAttackFireRate);
    v("RecoilForce", RecoilForce);
    v("WeaponRecoil", WeaponRecoil);
    v("WeaponUpForce", WeaponUpForce);
    v("BulletSpeed", BulletSpeed);
    v("BulletDistance", BulletDistance);
    v("IsSemiAutomatic", IsSemiAutomatic);
    v("ShootsPerActive", ShootsPerActive);
    v("autoAimRadius", autoAimRadius);
    v("isAutoAiming", isAutoAiming);
    v("isFireWeapon", isFireWeapon);
    v("startMass", startMass);
    v("Damage", Damage);
    v("weaponSprite", weaponSprite);
    v("triggerZone", triggerZone);
    v("bulletPosition", bulletPosition);
    v("bulletDirectionPosition", bulletDirectionPosition);
    v("weaponEndPosition", weaponEndPosition);
    v("shootParticle", shootParticle);
    v("shootMuzzleAnim", shootMuzzleAnim);
    v("nimHash", nimHash);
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
  // Adds every collider of the gun's own vehicle parts to ignoreCollision.
  void IgnoreOwnVehicle();
  // Takes the next pooled bullet, places it at the muzzle and launches it with ignoreCollision (the
  // recorded auto-aim shot while auto-aiming; none while nothing is recorded). aimed: the auto-aim
  // direction may be used. Without a pool nothing is fired.
  void ShootBullet(bool aimed);
  // The rate-limited single shot of Fire: recoil, the holder's segments (setting "CanHoortMe"), vehicle
  // and friends ignored, one pooled bullet, effects.
  void FireOnce();
  // Fire's burst: ShootsPerActive shots 0.2 s apart, each with an upward kick.
  Routine BurstRoutine();
  // Recoil: pushes the body along the shot vector at the muzzle.
  void Kick();
  void PlayEffects();
  Routine AutoFireRoutine();
  // The aiming step's parts.
  void SyncVehicleIgnores();
  // False when the target left the range (the step ends for this frame).
  bool FollowTarget();
  void SearchTarget();

 private:
  Ref<Collider2D> triggerZone;
  RoutineHandle autoFireCoroutine;
  RoutineHandle burstCoroutine_;
  RigidbodyType2D rigidBodyKinematicBeforeAiming = RigidbodyType2D::Dynamic;
  Ref<VehiclePart> vehiclePart;
  Ref<Transform> helperTransform;
  // Vehicle-part colliders the gun's collider ignores through the ignore service while auto-aiming.
  std::vector<Ref<Collider2D>> aimIgnored_;
  std::vector<Collider2D*> touched_;
  // Auto-aim searches every layer but "Bullet" (bullets are never targets).
  uint32_t searchLayers_ = ~0u;
};

}  // namespace game
