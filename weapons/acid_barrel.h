// AcidBarrel: a barrel of acid. Each bullet hole leaks a stream out through the hole (all streams dry
// up 10 s of game time after the first hit); the seventh bullet, or an impact at relative speed 40,
// bursts it with a push of its Radius and Force.
#pragma once
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "weapons/explosive.h"

namespace game {

class AcidBarrel : public Explosive {
 public:
  static constexpr float kImpactSpeed = 40;

  // Bullets left before it bursts.
  float _bulletHits = 7;
  // Seconds of leaking left, counted from the first hit and never refilled.
  float liquiFilled = 10;
  Ref<GameObject> particleEffect;
  Ref<GameObject> brokenParts;
  // Template of one leak stream, which flows along its +x.
  Ref<GameObject> liquidEffect;
  // The leak streams, one per hole.
  std::vector<Ref<GameObject>> drops;

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void BulletHit(Vec3 hitPoint) override;
  void ExplodeNow() override;

  template <class V> void Visit(V& v) {
    Explosive::Visit(v);
    v("_bulletHits", _bulletHits);
    v("liquiFilled", liquiFilled);
    v("particleEffect", particleEffect);
    v("brokenParts", brokenParts);
    v("liquidEffect", liquidEffect);
  }

 private:
  Routine Leak();
  RoutineHandle leak_;
};

}  // namespace game
