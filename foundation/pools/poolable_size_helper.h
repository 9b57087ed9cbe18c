// On a pooled object: restores the local scale it woke with each time the pool hands it out again.
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/pools/object_pool_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class ObjectPoolBehaviour;

class PoolableSizeHelper : public Behaviour {
  ENGINE_MESSAGES(PoolableSizeHelper, Behaviour,
                  MessageHandler(kPoolableReinitialisedMessage, &PoolableSizeHelper::OnPoolableReinitialised))

 public:
  void Awake() override;
  void OnPoolableReinitialised(ObjectPoolBehaviour* pool);

  template <class V> void Visit(V&) {}

 private:
  bool initialised = false;
  Vec3 localScaleAtStart{1, 1, 1};
};

}  // namespace game
