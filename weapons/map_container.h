// MapContainer: shows the chosen map, moves the boundary walls to the positions of the chosen map size,
// reports the scene bounds they enclose (the box the camera stays in) and lists the shown map's grid
// masks of diggable ground.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace game {

class MeshCreatorGenerateGridMask;

// One boundary wall and its local position for each map size (indexed by the size number). Walls are
// held by their objects, which documents can refer to.
struct WallPos {
  Ref<GameObject> Wall;
  std::vector<Vec3> Positions;

  template <class V> void Visit(V& v) {
    v("Wall", Wall);
    v("Positions", Positions);
  }
};

// One selectable map: its root object and its walls.
struct Map {
  Ref<GameObject> MapObject;
  std::vector<WallPos> walls;

  template <class V> void Visit(V& v) {
    v("MapObject", MapObject);
    v("walls", walls);
  }
};

class MapContainer : public Behaviour {
 public:
  // The container of the open sandbox scene, or nullptr.
  static MapContainer* Current() { return current_.Get(); }

  // The walls whose positions bound the scene.
  std::vector<Ref<GameObject>> wallsBound;
  // The selectable maps, indexed by the stored map choice.
  std::vector<Map> maps;
  // The grid masks in the shown map's hierarchy, inactive objects included, in hierarchy order.
  std::vector<Ref<MeshCreatorGenerateGridMask>> meshCreatorGenerateGridMasks;

  // An empty box at the origin grown to enclose every wall, so it always contains the origin.
  // Recomputed on each call.
  Bounds GetSceneBounds() const;
  Vec2 GetSceneCenter() const { return GetSceneBounds().center; }

  // The map and size shown (after Awake; both range-checked against the authored data).
  int shownMap() const { return shownMap_; }
  int shownSize() const { return shownSize_; }

  // The grid mask whose object lies nearest the point in x and y (the first on a tie); nullptr with none.
  MeshCreatorGenerateGridMask* GetClosestMesh(Vec2 point) const;

  // Shows the map, places its walls for the size and collects its grid masks; out-of-range values are
  // logged and replaced. Showing another map (a saved slot's) collects that map's masks.
  void ShowMap(int map, int size);

  void Awake() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("wallsBound", wallsBound);
    v("maps", maps);
  }

 private:
  static inline Ref<MapContainer> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(current_);
  int shownMap_ = 0;
  int shownSize_ = 0;
  void CollectGridMasks(const GameObject* shown);
};

}  // namespace game
