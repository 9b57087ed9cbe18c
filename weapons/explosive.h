// Explosive: an item that goes off once. Fire lights its fuse, a bullet sets it off at once, and the
// explosion service's chain reaction sets it off after a delay. This first version carries the fuse and
// the delay; what an explosion does belongs to the subclasses' ExplodeNow.
#pragma once
#include <memory>

#include "platform/core/message.h"
#include "platform/core/routine.h"
#include "foundation/damage/shot.h"
#include "weapons/weapon.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace game {

class Explosive : public Weapon {
  ENGINE_MESSAGES(Explosive, Weapon, MessageHandler("Shot", &Explosive::OnShot))

 public:
  // Fuse time, seconds of game time.
  float Delay = 3;
  std::shared_ptr<Sprite> weaponSprite;
  // Played when the fuse is lit.
  std::shared_ptr<AudioClip> activeClip;

  // Lights the fuse: explodes after Delay, unless it has exploded or a delayed explosion runs.
  void Fire() override;
  // The chain-reaction entry: explodes after delay seconds of game time, unless it has exploded or a
  // delayed explosion runs already (the first delay given wins).
  void ExplodeWithDelay(float delay);
  // A bullet hit at the world point: explodes at once.
  virtual void BulletHit(Vec3 hitPoint);
  // Explodes at once, once; subclasses do their explosion after calling this.
  virtual void ExplodeNow();

  bool Exploded() const { return _exploded; }
  // A delayed explosion is running.
  bool IsFuseLit() const { return Routines::IsRunning(c); }

  template <class V>
  void Visit(V& v) {
    Weapon::Visit(v);
    v("Delay", Delay);
    v("weaponSprite", weaponSprite);
    v("activeClip", activeClip);
  }

 protected:
  bool _exploded = false;

 private:
  void OnShot(const Shot& shot) { BulletHit({shot.point.x, shot.point.y, 0}); }
  Routine Explode(float delay);
  RoutineHandle c;
};

}  // namespace game
