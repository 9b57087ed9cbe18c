// Grenade: an explosive whose blast wounds characters and blocks. Its sprite is hidden at the blast,
// the blast leaves marks, and a second later (real time) it completes the tutorial's grenade step.
#pragma once
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "weapons/explosive.h"
#include "weapons/grenade_hit_control.h"

namespace game {

class Grenade : public Explosive {
 public:
  // Effect template copied at the blast and removed after 2 s.
  Ref<GameObject> particleEffect;
  int _damage = 0;
  Ref<GrenadeHitControl> blackEffect;
  // The intact look, hidden at the blast.
  Ref<GameObject> sprite;

  void ExplodeNow() override;

  template <class V> void Visit(V& v) {
    Explosive::Visit(v);
    v("particleEffect", particleEffect);
    v("_damage", _damage);
    v("blackEffect", blackEffect);
    v("sprite", sprite);
  }

 private:
  Routine Remove();
};

}  // namespace game
