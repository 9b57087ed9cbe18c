/*
 * Finds the BloodBleed marker inside a created effect and recolours its renderer's material,
 * giving up quietly when a link in that chain is missing.
 */
#include "characters/blood_bleed_tint.h"

#include "foundation/physical/template_data_components.h"
#include "platform/render/particle_system_renderer.h"

namespace game {

void TintBloodBleed(GameObject* bleed, Color color) {
  if (!bleed) return;
  auto* marker = bleed->GetComponentInChildren<BloodBleed>(true);
  ParticleSystemRenderer* renderer = marker ? marker->_renderer.Get() : nullptr;
  if (!renderer) return;
  if (auto material = renderer->material()) material->SetColor(color);
}

}  // namespace game
