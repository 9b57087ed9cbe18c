// BloodImpactBehaviour: the tint of a blood splash.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/particle_system.h"

namespace game {

class BloodImpactBehaviour : public Behaviour {
 public:
  Ref<ParticleSystem> MainSystem, Debris, Debris2, Trail, UnderWaterPuff;
  std::vector<Ref<ParticleSystem>> ParticleSystemsToAdjust;

  // Start colour of every system to adjust: the colour with alpha 0.4.
  void SetColor(Color colour);

  template <class V> void Visit(V& v) {
    v("MainSystem", MainSystem);
    v("Debris", Debris);
    v("Debris2", Debris2);
    v("Trail", Trail);
    v("UnderWaterPuff", UnderWaterPuff);
    v("ParticleSystemsToAdjust", ParticleSystemsToAdjust);
  }
};

}  // namespace game
