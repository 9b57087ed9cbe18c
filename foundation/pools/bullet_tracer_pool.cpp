/*
 * Makes the tracer pool that woke last reachable through Instance, which is null before any has
 * woken.
 */
#include "foundation/pools/bullet_tracer_pool.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BulletTracerPool);

Ref<BulletTracerPool> BulletTracerPool::instance_;

BulletTracerPool* BulletTracerPool::Instance() { return instance_.Get(); }

void BulletTracerPool::Awake() { instance_ = this; }

}  // namespace game
