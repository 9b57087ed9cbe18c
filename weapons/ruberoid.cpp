/*
 * Removes the physics body from a drop that has landed, and returns a drop to the current water
 * pool, if there is one, when it is disabled.
 */
#include "weapons/ruberoid.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "weapons/water_pool.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Ruberoid);

void Ruberoid::SetInPlace(GameObject* drop) {
  Rigidbody2D* body = drop ? drop->GetComponent<Rigidbody2D>() : nullptr;
  // A null drop, or one whose body is already gone, is left as it is.
  if (!body) return;
  body->SetConstraints(RigidbodyConstraints2D::None);
  DestroyImmediate(body);
}

void Ruberoid::OnDisable() {
  if (WaterPool* pool = WaterPool::Current()) pool->ReturnRuberoidToPool(gameObject());
}

}  // namespace game
