// LaserRifleWeapon: a firearm without bullets. Once switched on it charges for two seconds, then holds a
// beam from the muzzle that pushes what it rests on, hurts characters every frame as laser damage,
// shows the surface effect of the struck object's tag at its end and stretches its picture to its
// length. The beam passes through the "Bullet" layer and through the colliders gathered when it was
// switched on: the ignore list handed over and, by the setting "CanHoortMe", the holder's own body.
#pragma once
#include <string>
#include <vector>

#include "weapons/gunshot_weapon.h"

namespace game {

class LaserRifleWeapon : public GunshotWeapon {
 public:
  static constexpr float kChargeSeconds = 2;
  float laserDistance = 20;
  Ref<ParticleSystem> hitEffect;
  Ref<GameObject> playerHitParticles, stoneHitParticles, metalHitParticles, woodHitParticles, alienHitParticles,
      plasticHitParticles;
  Ref<Collider2D> shootCollider;
  Ref<Transform> laserLineImage;
  bool isFiring = false;
  // Seconds left before the stop timer switches the beam off.
  float timer = 0;

  void Awake() override;
  // Toggles the beam (a new activation when no beam routine runs).
  void Fire() override;
  // false: the beam goes out at its next frame; true: on (a new activation when none runs).
  void Fire(bool fire);
  // Keeps the beam on for 0.25 s more; the interval is not used.
  void CustomFire(float fireRate) override;
  // The beam is on (charged and firing).
  bool BeamOn() const { return beamOn_; }
  // The beam's end in world space while it is on.
  Vec2 BeamEnd() const { return beamEnd_; }

  template <class V> void Visit(V& v) {
    GunshotWeapon::Visit(v);
    v("laserDistance", laserDistance);
    v("hitEffect", hitEffect);
    v("playerHitParticles", playerHitParticles);
    v("stoneHitParticles", stoneHitParticles);
    v("metalHitParticles", metalHitParticles);
    v("woodHitParticles", woodHitParticles);
    v("alienHitParticles", alienHitParticles);
    v("plasticHitParticles", plasticHitParticles);
    v("shootCollider", shootCollider);
    v("laserLineImage", laserLineImage);
  }

 private:
  // Starts a beam routine with a pass-through list built for this activation.
  void Activate();
  Routine Beam();
  Routine StopTimer();
  // One beam frame: ray, push and damage, surface effect, picture.
  void CastBeam();
  void SwitchSurfaceEffects(const std::string& tag);
  void SurfaceEffectsOff();
  void BeamOff();

  uint32_t layer_ = 0;  // every layer but "Bullet"
  RoutineHandle laserCoroutine;
  RoutineHandle c;
  std::vector<Ref<Collider2D>> passThrough_;
  std::vector<RaycastHit2D> hits_;
  std::string lastTag_;
  bool beamOn_ = false;
  Vec2 beamEnd_;
};

}  // namespace game
