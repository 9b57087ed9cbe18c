// WaterPool: the scene's pools of liquid drops (water, lava, ruberoid) and of the small impact effect of
// water on a flame, and the per-slot store of the drops lying in the world. The pools are filled at the
// first frame; drops are handed out in strict round robin (pouring past a pool's size moves its oldest
// drop), and the drops list and unlist themselves in the active lists as they are switched on and off.
// Reached through Current. A kind without a template stays empty: that is only a fault once a drop of it
// is asked for, which logs a warning (once per kind).
//
// Per slot, three lists of 2D world positions live in the save store's default file: "Lava", "Water" and
// "Ruberoid" followed by the slot's key name. A missing key reads as an empty list.
#pragma once
#include <string>
#include <vector>

#include "foundation/game_namespace.h"
#include "foundation/saving/save_game_struct.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

class WaterPool : public Behaviour {
 public:
  static constexpr int kDropCount = 400;
  static constexpr int kImpactCount = 40;
  // Local scales the pool gives the drops it hands out.
  static constexpr float kWaterScale = 0.45f;
  static constexpr float kLavaScale = 0.85f;

  // The pool of the open sandbox scene, or nullptr.
  static WaterPool* Current() { return current_.Get(); }

  Ref<GameObject> prefab;
  Ref<GameObject> lavaPrefab;
  Ref<GameObject> impactPrefab;
  Ref<GameObject> ruberoidPrefab;

  // The pooled copies, children of the pool's object; the pool never destroys them (a ruberoid drop goes
  // with what it stuck to, see GetRuberoid).
  std::vector<Ref<GameObject>> water, lava, impact, ruberoid;
  // Round-robin cursors.
  int index = 0, lavaIndex = 0, impactIndex = 0, ruberoidIndex = 0;
  // Drops now in the world, each at most once: enabled water and lava drops, ruberoid set on the ground.
  std::vector<Ref<Transform>> activeLava, activeWater, activeRuberoid;

  // The drop at the kind's cursor (the cursor moves on, wrapping), whether it is in use or not; the
  // caller places and activates it. Water and lava get their pool scale and their start properties
  // (gravity scale 3, collider on). nullptr before the pool is filled or without a template.
  GameObject* GetWater();
  GameObject* GetLava();
  // The ruberoid drop at the cursor, unchanged. A pooled drop destroyed with what it stuck to is
  // replaced by a fresh copy first, so the pool keeps its size.
  GameObject* GetRuberoid();
  // The impact effect at the cursor, deactivated: activating it starts its effect afresh.
  GameObject* GetImpact();

  // List a drop's transform unless listed, and unlist it when listed.
  void AddLavaToActive(const GameObject* drop) { AddTo(activeLava, drop); }
  void AddWaterToActive(const GameObject* drop) { AddTo(activeWater, drop); }
  void AddRuberoidToActive(const GameObject* drop) { AddTo(activeRuberoid, drop); }
  void ReturnLavaToPool(const GameObject* drop) { RemoveFrom(activeLava, drop); }
  void ReturnWaterToPool(const GameObject* drop) { RemoveFrom(activeWater, drop); }
  void ReturnRuberoidToPool(const GameObject* drop) { RemoveFrom(activeRuberoid, drop); }

  // Writes the positions of the active drops under the slot's three keys, replacing what they held.
  void Save(const SaveGameStruct& saveGameStruct);
  // Places drops at the slot's saved positions (depth 0): lava and water fall again, ruberoid rests as a
  // fixed collider under the pool and is listed as set on the ground. Positions that are not finite are
  // skipped with a log line.
  void Load(const SaveGameStruct& saveGameStruct);
  // Deactivates every water, lava and impact entry and every ruberoid drop that still exists. The
  // cursors keep their values.
  void ClearAll();

  static std::string LavaKey(const SaveGameStruct& s) { return "Lava" + s.keyName; }
  static std::string WaterKey(const SaveGameStruct& s) { return "Water" + s.keyName; }
  static std::string RuberoidKey(const SaveGameStruct& s) { return "Ruberoid" + s.keyName; }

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

  enum Kind { kWaterKind, kLavaKind, kImpactKind, kRuberoidKind, kKindCount };

  GameObject* NewCopy(const GameObject* templ);
  void Fill(std::vector<Ref<GameObject>>& drops, const GameObject* templ, int count);
  // The slot at cursor (the cursor moves on), or nullptr with a one-time warning when the kind is empty.
  Ref<GameObject>* Next(std::vector<Ref<GameObject>>& drops, int& cursor, Kind kind);
  // A water or lava drop with its pool scale and start properties.
  static GameObject* Prepared(GameObject* drop, float scale);
  static void AddTo(std::vector<Ref<Transform>>& list, const GameObject* drop);
  static void RemoveFrom(std::vector<Ref<Transform>>& list, const GameObject* drop);
  static std::vector<Vec2> PositionsOf(const std::vector<Ref<Transform>>& list);
  static std::vector<Vec2> LoadPositions(const std::string& key);

  // Kinds whose missing template was reported.
  bool reportedEmpty_[kKindCount] = {};
};

}  // namespace game
