/*
 * Sets fire to an Inflamable struck by a particle, looking only on the struck object itself, not
 * its parents.
 */
#include "weapons/atomic_bomb_flames.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/serial/type_registry.h"
#include "weapons/inflamable.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AtomicBombFlames);

void AtomicBombFlames::OnParticleCollision(GameObject* other) {
  Log::Debug("Collision");
  if (auto* target = other ? other->GetComponent<Inflamable>() : nullptr) target->SetOnfire();
}

}  // namespace game
