// A fixed ring of blood spots made at start; ShowBloodPoint places the next one.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class BloodPool : public Behaviour {
 public:
  // The last blood pool that woke, or nullptr.
  static BloodPool* Current();

  Ref<GameObject> bloodPrefab;
  int count = 0;

  // Places the next spot at pos, turned by rotation degrees, scaled and tinted, and shows it.
  void ShowBloodPoint(Vec3 pos, float rotation, float scale, Color c);

  void Awake() override;
  void Start() override;

  template <class V> void Visit(V& v) {
    v("bloodPrefab", bloodPrefab);
    v("count", count);
  }

 private:
  static Ref<BloodPool> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(current_);
  std::vector<Ref<SpriteRenderer>> poolObjectsList;
  int index = 0;
};

}  // namespace game
