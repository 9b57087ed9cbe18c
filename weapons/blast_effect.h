// BlastEffect: the blast tool of the effects panel. It explodes once, where it is created: a push of
// Force within Radius, its particle effect for 2 s, and the tool itself gone 2.2 s later.
#pragma once
#include "platform/core/game_object.h"
#include "weapons/weapon.h"

namespace game {

class BlastEffect : public Weapon {
 public:
  static constexpr float kEffectSeconds = 2;
  static constexpr float kToolSeconds = 2.2f;

  float Radius = 6;
  float Force = 900;
  Ref<GameObject> particleEffect;
  bool _exploded = false;

  // Explodes at the tool's x and y; later calls do nothing.
  void Fire() override;
  void Awake() override { Fire(); }

  template <class V> void Visit(V& v) {
    Weapon::Visit(v);
    v("Radius", Radius);
    v("Force", Force);
    v("particleEffect", particleEffect);
  }
};

}  // namespace game
