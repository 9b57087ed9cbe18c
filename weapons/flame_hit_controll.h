// FlameHitControll: scorch marks that stick to what the flame hits, sparing the flame's own holder.
#pragma once
#include "foundation/hitmarks/particle_hit_marks.h"

namespace game {

class Weapon;

class FlameHitControll : public ParticleHitMarks {
 public:
  Ref<GameObject> bloodPrefab;
  // The weapon whose flame this is.
  Ref<Weapon> weapon;

  void OnParticleCollision(GameObject* other) override;

  template <class V> void Visit(V& v) {
    ParticleHitMarks::Visit(v);
    v("bloodPrefab", bloodPrefab);
    v("weapon", weapon);
  }
};

}  // namespace game
