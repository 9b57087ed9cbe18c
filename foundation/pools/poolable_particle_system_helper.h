// On a pooled particle effect: returns the object to the pool that handed it out once the system stops.
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/pools/object_pool_behaviour.h"
#include "platform/core/component.h"

namespace game {

class ObjectPoolBehaviour;

class PoolableParticleSystemHelper : public Behaviour {
  ENGINE_MESSAGES(PoolableParticleSystemHelper, Behaviour,
                  MessageHandler(kPoolableInitialisedMessage, &PoolableParticleSystemHelper::OnPoolableInitialised))

 public:
  void Awake() override;
  void OnPoolableInitialised(ObjectPoolBehaviour* pool);

  template <class V> void Visit(V&) {}

 private:
  void OnStopped();
  Ref<ObjectPoolBehaviour> pool;
};

}  // namespace game
