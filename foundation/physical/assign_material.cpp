/*
 * Looks up the Renderer at start and hands it the material; without a Renderer nothing happens.
 */
#include "foundation/physical/assign_material.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AssignMaterial);

void AssignMaterial::Start() {
  render = GetComponent<Renderer>();
  if (Renderer* r = render.Get()) r->SetMaterial(mat);
}

}  // namespace game
