// LongBlood: a blood emitter whose particles live shorter and shorter until it stops.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/particle_system.h"

namespace game {

class LongBlood : public Behaviour {
 public:
  Ref<ParticleSystem> particleSystem;
  bool started = false;

  // Plays the system once, shrinking its start lifetime to the time left (nothing while it runs).
  void PlayAnim();

  template <class V> void Visit(V& v) { v("particleSystem", particleSystem); }

 private:
  Routine Emit();
};

}  // namespace game
