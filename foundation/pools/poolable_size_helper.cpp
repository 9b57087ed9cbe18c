/*
 * Captures the local scale once in Awake and writes it back on reuse, undoing scaling applied
 * while the copy was out, such as DestroyEntity's 3.
 */
#include "foundation/pools/poolable_size_helper.h"

#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PoolableSizeHelper);

void PoolableSizeHelper::Awake() {
  if (initialised) return;
  initialised = true;
  localScaleAtStart = transform()->localScale();
}

void PoolableSizeHelper::OnPoolableReinitialised(ObjectPoolBehaviour*) {
  transform()->SetLocalScale(localScaleAtStart);
}

}  // namespace game
