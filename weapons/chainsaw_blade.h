// ChainSawBlade: a trigger area that cuts what enters it, at most once every kGateSeconds.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace engine {
class Collider2D;
}

namespace game {

class ChainSawBlade : public Behaviour {
 public:
  // Game seconds a contact closes the blade for, whether or not it cut.
  static constexpr float kGateSeconds = 0.3f;

  float damage = 0;
  float lastFrame = 0;  // game time of the last contact that passed the gate

  // Body segments (objects marked KnifeHittable with a BalanceHip) take the damage, splash and bleed;
  // other marked objects play their surface's impact.
  void OnTriggerEnter2D(Collider2D* other) override;

  template <class V> void Visit(V& v) {
    v("damage", damage);
    v("lastFrame", lastFrame);
  }
};

}  // namespace game
