// Flame: on the flame thrower's particle object; a flame particle that strikes an object sets it alight
// when it is inflamable, unless the object belongs to the flame thrower's holder.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class Weapon;

class Flame : public Behaviour {
 public:
  Ref<Weapon> weapon;

  void OnParticleCollision(GameObject* other) override;

  template <class V> void Visit(V& v) { v("weapon", weapon); }
};

}  // namespace game
