// ExplosiveBarrel: an explosive whose blast sets characters on fire. It goes off at a hard impact
// (relative speed 30), at a third of that from a vehicle, and when it rests on a vehicle that touches
// a building block. At the blast its pieces fly free and vanish 4 s later.
#pragma once
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "weapons/explosive.h"
#include "weapons/grenade_hit_control.h"

namespace game {

class ExplosiveBarrel : public Explosive {
 public:
  static constexpr float kImpactSpeed = 30;
  static constexpr float kVehicleImpactSpeed = 10;

  Ref<GameObject> particleEffect;
  int _damage = 0;
  Ref<GrenadeHitControl> blackEffect;
  // Hidden child holding the pieces, shown and detached at the blast.
  Ref<GameObject> brokenParts;
  // The intact look, hidden at the blast.
  Ref<GameObject> sprite;
  // Touching a vehicle now.
  bool _isCollidedVehicle = false;

  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void ExplodeNow() override;

  template <class V> void Visit(V& v) {
    Explosive::Visit(v);
    v("particleEffect", particleEffect);
    v("_damage", _damage);
    v("blackEffect", blackEffect);
    v("brokenParts", brokenParts);
    v("sprite", sprite);
  }
};

}  // namespace game
