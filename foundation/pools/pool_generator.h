// The scene's registry of object pools: one pool per template, made on first request.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "foundation/pools/object_pool_behaviour.h"
#include "platform/core/engine_statics.h"

namespace game {

class PoolGenerator : public Behaviour {
 public:
  // The last generator that woke, or nullptr.
  static PoolGenerator* Instance();

  uint32_t PoolSize = 256;
  float PoolInactivityThreshold = 300;

  // The template's pool if it has one.
  bool GetFor(const GameObject* prefab, ObjectPoolBehaviour*& pool) const;
  // The template's pool, made at the scene's top level ("<name> pool") when missing.
  ObjectPoolBehaviour* Ensure(GameObject* prefab);
  // A pooled copy of the template at (x, y), or nullptr when the pool is exhausted.
  GameObject* RequestPrefab(GameObject* originalPrefab, Vec2 position);

  void Awake() override;

  template <class V> void Visit(V& v) {
    v("PoolSize", PoolSize);
    v("PoolInactivityThreshold", PoolInactivityThreshold);
  }

 private:
  static Ref<PoolGenerator> instance_;
  static inline const bool staticsReset_ = ResetOnEngineReset(instance_);
  std::unordered_map<int64_t, Ref<ObjectPoolBehaviour>> pools;
};

}  // namespace game
