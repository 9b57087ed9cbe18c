// HitControllAcid: acid stains and splashes; the spray removes acid pools and sets body segments
// dissolving instead of staining them.
#pragma once
#include "foundation/hitmarks/particle_hit_marks.h"

namespace game {

class HitControllAcid : public ParticleHitMarks {
 public:
  Ref<GameObject> acidPrefab;
  Ref<GameObject> acidOne;

  void OnParticleCollision(GameObject* other) override;

  template <class V> void Visit(V& v) {
    ParticleHitMarks::Visit(v);
    v("acidPrefab", acidPrefab);
    v("acidOne", acidOne);
  }
};

}  // namespace game
