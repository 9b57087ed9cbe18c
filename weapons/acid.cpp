/*
 * Starts acid on a HipCollider that enters the trigger, unless isAciding shows it has already
 * begun.
 */
#include "weapons/acid.h"

#include "characters/hip_collider.h"
#include "platform/physics/collider2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Acid);

void Acid::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  if (auto* hip = other->GetComponent<HipCollider>(); hip && !hip->isAciding) hip->StartAcid();
}

}  // namespace game
