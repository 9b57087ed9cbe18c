// AtomicBombFlames: on the flame particles of the atomic bomb's explosion effect; what they touch
// burns when it can.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class AtomicBombFlames : public Behaviour {
 public:
  void OnParticleCollision(GameObject* other) override;

  template <class V> void Visit(V&) {}
};

}  // namespace game
