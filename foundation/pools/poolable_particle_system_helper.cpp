/*
 * Sends a particle effect back to its pool: Awake hooks the system's stop callback, the hand-out
 * message records the pool, and the stop then calls Return.
 */
#include "foundation/pools/poolable_particle_system_helper.h"

#include "foundation/pools/object_pool_behaviour.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PoolableParticleSystemHelper);

void PoolableParticleSystemHelper::Awake() {
  auto* ps = GetComponent<ParticleSystem>();
  if (!ps) return;
  ps->main.stopAction = ParticleSystemStopAction::Callback;
  // The callback holds a Ref instead of a raw this, so a stop reported after the helper is
  // destroyed does nothing.
  Ref<PoolableParticleSystemHelper> self(this);
  ps->onStopped = [self](ParticleSystem*) {
    if (self) self->OnStopped();
  };
}

void PoolableParticleSystemHelper::OnPoolableInitialised(ObjectPoolBehaviour* p) { pool = p; }

void PoolableParticleSystemHelper::OnStopped() {
  if (!pool) {
    Log::Error("Poolable object is unpooled!");
    return;
  }
  pool->Return(gameObject());
}

}  // namespace game
