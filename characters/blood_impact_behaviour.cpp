/*
 * Recolours the listed particle systems, skipping empty entries; the given colour's own alpha is
 * ignored.
 */
#include "characters/blood_impact_behaviour.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BloodImpactBehaviour);

void BloodImpactBehaviour::SetColor(Color colour) {
  for (const Ref<ParticleSystem>& system : ParticleSystemsToAdjust)
    if (system) system->main.startColor = MinMaxColor(Color{colour.r, colour.g, colour.b, 0.4f});
}

}  // namespace game
