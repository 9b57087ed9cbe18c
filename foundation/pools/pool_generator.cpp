/*
 * Maps a template's instance ID to the pool that serves it. RequestPrefab goes through Ensure,
 * which asks GetFor first and builds a holder object with a configured pool only when that finds
 * none, then forwards to the pool's Request.
 */
#include "foundation/pools/pool_generator.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PoolGenerator);

Ref<PoolGenerator> PoolGenerator::instance_;

PoolGenerator* PoolGenerator::Instance() { return instance_.Get(); }

void PoolGenerator::Awake() { instance_ = this; }

bool PoolGenerator::GetFor(const GameObject* prefab, ObjectPoolBehaviour*& pool) const {
  pool = nullptr;
  if (!prefab) return false;
  auto it = pools.find(prefab->GetInstanceID());
  // A destroyed pool leaves its entry behind with a dead reference; that counts as missing here,
  // and Ensure then overwrites the entry.
  if (it != pools.end()) pool = it->second.Get();
  return pool != nullptr;
}

ObjectPoolBehaviour* PoolGenerator::Ensure(GameObject* prefab) {
  if (!prefab) return nullptr;
  ObjectPoolBehaviour* pool = nullptr;
  if (GetFor(prefab, pool)) return pool;
  auto* holder = new GameObject(prefab->name + " pool");
  pool = holder->AddComponent<ObjectPoolBehaviour>();
  pool->MaxPoolSize = PoolSize;
  pool->Prefab = prefab;
  pool->InactivityThresholdInSeconds = PoolInactivityThreshold;
  pools[prefab->GetInstanceID()] = pool;
  return pool;
}

GameObject* PoolGenerator::RequestPrefab(GameObject* originalPrefab, Vec2 position) {
  ObjectPoolBehaviour* pool = Ensure(originalPrefab);
  return pool ? pool->Request(position) : nullptr;
}

}  // namespace game
