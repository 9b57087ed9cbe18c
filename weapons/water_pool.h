// WaterPool: the scene's pools of liquid drops (water, lava, ruberoid) and of the small impact effect of
// water on a flame. The pools are filled at the first frame; drops are handed out in strict round robin,
// and ClearAll takes every drop out of the world. Reached through Current. A kind without a template
// stays empty: that is only a fault once a drop of it is asked for, which logs a warning (once per kind).
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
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
  GameObject* GetWater() { return Next(water, "water"); }
  GameObject* GetLava() { return Next(lava, "lava"); }
  GameObject* GetImpact() { return Next(impact, "impact"); }
  GameObject* GetRuberoid() { return Next(ruberoid, "ruberoid"); }
  // Deactivates every water, lava and impact entry and every ruberoid drop that still exists. The
  // cursors keep their values.
  void ClearAll();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("prefab", prefab);
    v("lavaPrefab", lavaPrefab);
    v("impactPrefab", impactPrefab);
    v("ruberoidPrefab", ruberoidPrefab);
  }

 private:
  static inline Ref<WaterPool> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(current_);
  // One kind of drop: its copies, the round-robin cursor and whether its absence was reported.
  struct Kind {
    std::vector<Ref<GameObject>> drops;
    int cursor = 0;
    bool reportedEmpty = false;
  };
  void Fill(Kind& kind, const GameObject* templ, int count);
  static GameObject* Next(Kind& kind, const char* name);

  Kind water, lava, impact, ruberoid;
};

}  // namespace game
