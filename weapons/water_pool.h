// WaterPool: the scene's pools of liquid drops (water, lava, ruberoid) and of the small impact effect of
// water on a flame. The pools are filled at the first frame; drops are handed out in strict round robin,
// and ClearAll takes every drop out of the world. Reached through Current.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class WaterPool : public Behaviour {
 public:
  static constexpr int kDropCount = 400;
  static constexpr int kImpactCount = 40;

  // The pool of the open sandbox scene, or nullptr.
  static WaterPool* Current() { return current_.Get(); }

  Ref<GameObject> prefab;
  Ref<GameObject> lavaPrefab;
  Ref<GameObject> impactPrefab;
  Ref<GameObject> ruberoidPrefab;

  // The drop at the kind's cursor (the cursor moves on, wrapping), deactivated for the caller to place
  // and activate; nullptr before the pool is filled or without a template.
  GameObject* GetWater() { return Next(water, index); }
  GameObject* GetLava() { return Next(lava, lavaIndex); }
  GameObject* GetImpact() { return Next(impact, impactIndex); }
  GameObject* GetRuberoid() { return Next(ruberoid, ruberoidIndex); }
  // Deactivates every water, lava and impact entry and every ruberoid drop that still exists. The
  // cursors keep their values.
  void ClearAll();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  template <class V>
  void Visit(V& v) {
    v("prefab", prefab);
    v("lavaPrefab", lavaPrefab);
    v("impactPrefab", impactPrefab);
    v("ruberoidPrefab", ruberoidPrefab);
  }

 private:
  static inline Ref<WaterPool> current_;
  void Fill(std::vector<Ref<GameObject>>& pool, const GameObject* templ, int count);
  static GameObject* Next(std::vector<Ref<GameObject>>& pool, int& cursor);

  std::vector<Ref<GameObject>> water, lava, impact, ruberoid;
  int index = 0, lavaIndex = 0, impactIndex = 0, ruberoidIndex = 0;
};

}  // namespace game
