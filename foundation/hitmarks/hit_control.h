// HitControl: blood stains where the spray's particles hit, and one secondary splash in ten.
#pragma once
#include "foundation/hitmarks/particle_hit_marks.h"

namespace game {

class HitControl : public ParticleHitMarks {
 public:
  Ref<GameObject> bloodPrefab;
  Ref<GameObject> bloodOne;

  void OnParticleCollision(GameObject* other) override;

  template <class V> void Visit(V& v) {
    ParticleHitMarks::Visit(v);
    v("bloodPrefab", bloodPrefab);
    v("bloodOne", bloodOne);
  }

 private:
  int instantiated = 0;
};

}  // namespace game
