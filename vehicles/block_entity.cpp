#include "vehicles/block_entity.h"

#include "platform/core/engine.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BlockEntity);

void BlockEntity::TakeDamage(DamageType damageType, float damage) {
  GameEntity::TakeDamage(damageType, damage);
  if (health <= 0) Destroy(damageType == DamageType::Explosion ? damage : 0);
}

void BlockEntity::Destroy(float) {
  if (destroyed) return;
  destroyed = true;
  gameObject()->SetActive(false);
  engine::Destroy(gameObject(), 0.1f);
}

}  // namespace game
