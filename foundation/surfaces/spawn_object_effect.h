// Effect assets: the effect template of an impact, and a variant with a second template for high damage.
// Loaded from JSON; {"type": "SpawnObjectEffectDamage", ...} makes the damage kind.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/game_object.h"
#include "platform/serial/resource.h"

namespace game {

class SpawnObjectEffect : public Resource {
 public:
  Ref<GameObject> Prefab;

  template <class V> void Visit(V& v) { v("Prefab", Prefab); }
};

class SpawnObjectEffectDamage : public SpawnObjectEffect {
 public:
  Ref<GameObject> HighDamagePrefab;

  // Prefab for 50 < damage < 100, otherwise HighDamagePrefab.
  GameObject* GetEffectByDamage(float damage) const;

  template <class V> void Visit(V& v) {
    SpawnObjectEffect::Visit(v);
    v("HighDamagePrefab", HighDamagePrefab);
  }
};

}  // namespace game
