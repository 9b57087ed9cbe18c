/*
 * Turns a disable into one pooled effect request; with no template, no generator or an exhausted
 * pool, the object goes without leaving anything behind.
 */
#include "foundation/pools/destroy_entity.h"

#include "foundation/pools/pool_generator.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DestroyEntity);

void DestroyEntity::OnDisable() {
  PoolGenerator* generator = PoolGenerator::Instance();
  if (!onDestroyEffect || !generator || SceneManager::IsUnloading()) return;
  Vec3 p = transform()->position();
  if (GameObject* effect = generator->RequestPrefab(onDestroyEffect.Get(), {p.x, p.y}))
    effect->transform()->SetLocalScale({3, 3, 3});
}

}  // namespace game
