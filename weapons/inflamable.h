// Inflamable: an object that flames can set alight. It is lit once and stays lit.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/particle_system.h"

namespace game {

class Inflamable : public Behaviour {
 public:
  std::vector<Ref<ParticleSystem>> fireParticles;
  bool OnFire = false;

  // Lights the object once: plays every fire particle system.
  void SetOnfire();

  template <class V> void Visit(V& v) { v("fireParticles", fireParticles); }
};

}  // namespace game
