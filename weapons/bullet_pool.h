// A fixed ring of 50 bullets made at start; GetBullet hands out the next one that is not flying, in
// ring order, and the one in turn only when all of them fly.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"

namespace game {

class Bullet;

class BulletPool : public Behaviour {
 public:
  static constexpr int kSize = 50;
  // The last bullet pool that woke, or nullptr.
  static BulletPool* Current();

  Ref<GameObject> prefab;

  // The next free bullet (nullptr when the template has no Bullet).
  Bullet* GetBullet();

  void Awake() override;
  void Start() override;

  template <class V> void Visit(V& v) { v("prefab", prefab); }

 private:
  static Ref<BulletPool> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(current_);
  std::vector<Ref<Bullet>> bullets;
  int index = 0;
};

}  // namespace game
