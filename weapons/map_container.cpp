/*
 * Applies the stored map choice at Awake and answers position queries about the result. ShowMap
 * can run again later; it replaces the shown map, the wall positions and the mask list that
 * GetClosestMesh searches.
 */
#include "weapons/map_container.h"

#include <algorithm>

#include "foundation/settings/map_selection.h"
#include "platform/serial/type_registry.h"
#include "weapons/mesh_creator_generate_grid_mask.h"

namespace game {

Bounds MapContainer::GetSceneBounds() const {
  Bounds b;
  // Only the walls' positions count, not their thickness.
  for (const auto& wall : wallsBound)
    if (GameObject* g = wall.Get()) b.Encapsulate(Vec2(g->transform()->position()));
  return b;
}

MeshCreatorGenerateGridMask* MapContainer::GetClosestMesh(Vec2 point) const {
  MeshCreatorGenerateGridMask* closest = nullptr;
  float best = 0;
  for (const auto& ref : meshCreatorGenerateGridMasks) {
    MeshCreatorGenerateGridMask* mask = ref.Get();
    if (!mask) continue;
    // Squared distances order the masks just as true distances would, without a square root.
    const float d = (Vec2(mask->transform()->position()) - point).SqrMagnitude();
    if (!closest || d < best) {
      closest = mask;
      best = d;
    }
  }
  return closest;
}

void MapContainer::CollectGridMasks(const GameObject* shown) {
  // Cleared even when there is no map object, so masks of the previous map cannot be returned.
  meshCreatorGenerateGridMasks.clear();
  if (shown)
    for (MeshCreatorGenerateGridMask* mask : shown->GetComponentsInChildren<MeshCreatorGenerateGridMask>(true))
      meshCreatorGenerateGridMasks.emplace_back(mask);
}

void MapContainer::Awake() {
  current_ = Ref<MapContainer>(this);
  int map = MapSelection::SelectedMap();
  ShowMap(map, MapSelection::MapSize(map));
}

void MapContainer::OnDestroy() {
  // The check keeps a newer container registered if it awoke before this one was destroyed.
  if (current_.Get() == this) current_ = {};
}

void MapContainer::ShowMap(int map, int size) {
  if (maps.empty()) {
    Log::Warning("MapContainer: no maps authored");
    return;
  }
  shownMap_ = MapSelection::CheckedIndex(map, static_cast<int>(maps.size()), MapSelection::kDefaultMap, "SelectedMap");
  // Everything is hidden first, so the outcome does not depend on which map was active before.
  for (const Map& m : maps)
    if (GameObject* g = m.MapObject.Get()) g->SetActive(false);
  const Map& chosen = maps[shownMap_];
  if (GameObject* g = chosen.MapObject.Get()) g->SetActive(true);
  CollectGridMasks(chosen.MapObject.Get());

  // The size indexes every wall's positions: it is checked once against the shortest list.
  int sizes = -1;
  // With lists of 3 and 4 positions the limit is 3, so size 3 counts as out of range for both
  // walls. Entries without a wall or positions do not lower the limit.
  for (const WallPos& w : chosen.walls)
    if (w.Wall && !w.Positions.empty())
      sizes = sizes < 0 ? static_cast<int>(w.Positions.size()) : std::min(sizes, static_cast<int>(w.Positions.size()));
  if (sizes < 0) {
    shownSize_ = 0;
    return;
  }
  shownSize_ = MapSelection::CheckedIndex(size, sizes, MapSelection::kDefaultSize, "MapSize");
  for (const WallPos& w : chosen.walls)
    if (GameObject* wall = w.Wall.Get(); wall && !w.Positions.empty())
      wall->transform()->SetLocalPosition(w.Positions[shownSize_]);
}

ENGINE_REGISTER_COMPONENT(MapContainer);

}  // namespace game
