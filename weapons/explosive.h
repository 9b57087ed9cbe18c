// Explosive: an item that goes off once. Fire lights its fuse, a bullet sets it off at once, and the
// explosion service's chain reaction sets it off after a delay. The plain explosive pushes what lies
// around it; grenades and barrels override ExplodeNow. Radius, force, damage and haptic level scale by
// the absolute x scale of the object.
#pragma once
#include <memory>

#include "foundation/damage/shot.h"
#include "platform/core/message.h"
#include "platform/core/routine.h"
#include "weapons/weapon.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace game {

class Explosive : public Weapon {
  ENGINE_MESSAGES(Explosive, Weapon, MessageHandler(kShotMessage, &Explosive::OnShot))

 public:
  float Radius = 10;
  float Force = 1000;
  // Fuse time, seconds of game time.
  float Delay = 3;
  std::shared_ptr<Sprite> weaponSprite;
  // Played when the fuse is lit.
  std::shared_ptr<AudioClip> activeClip;
  // Played when it explodes.
  std::shared_ptr<AudioClip> explodeClip;

  // Lights the fuse: explodes after Delay, unless it has exploded or a delayed explosion runs.
  void Fire() override;
  // The chain-reaction entry: explodes after delay seconds of game time, unless it has exploded or a
  // delayed explosion runs already (the first delay given wins).
  void ExplodeWithDelay(float delay);
  // A bullet hit at the world point: explodes at once.
  virtual void BulletHit(Vec3 hitPoint);
  // Explodes at once, once: the plain push of Radius and Force; the object is switched off and
  // removed 2.5 s later.
  virtual void ExplodeNow();

  // Flames in place of the entity's own trigger and particle handling: a flame particle lights the
  // fuse, a flame's trigger entering the explosive sets it off at once.
  void OnParticleCollision(GameObject* other) override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerStay2D(Collider2D*) override {}
  void OnTriggerExit2D(Collider2D*) override {}

  bool Exploded() const { return _exploded; }
  // A delayed explosion is running.
  bool IsFuseLit() const { return Routines::IsRunning(c); }
  // The absolute x scale that the explosion numbers are multiplied by.
  float BlastScale() const;
  // Explosions since the engine's last reset.
  static int ExplosionsSoFar();

  template <class V> void Visit(V& v) {
    Weapon::Visit(v);
    v("Radius", Radius);
    v("Force", Force);
    v("Delay", Delay);
    v("weaponSprite", weaponSprite);
    v("activeClip", activeClip);
    v("explodeClip", explodeClip);
  }

 protected:
  // Marks the explosion; false when it happened already (every later trigger is ignored).
  bool BeginExplosion();
  // The explosion sound at the object's position and the haptic impulse of the blast's scale.
  void PlayExplosionFeedback() const;
  bool _exploded = false;

 private:
  void OnShot(const Shot& shot) { BulletHit({shot.point.x, shot.point.y, 0}); }
  Routine Explode(float delay);
  RoutineHandle c;
};

}  // namespace game
