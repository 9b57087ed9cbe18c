// The pool of bullet tracer lines; bullets take their tracers from it and return them.
#pragma once
#include "foundation/pools/object_pool_behaviour.h"
#include "platform/core/engine_statics.h"

namespace game {

class BulletTracerPool : public ObjectPoolBehaviour {
 public:
  // The last tracer pool that woke, or nullptr.
  static BulletTracerPool* Instance();
  void Awake() override;

 private:
  static Ref<BulletTracerPool> instance_;
  static inline const bool staticsReset_ = ResetOnEngineReset(instance_);
};

}  // namespace game
