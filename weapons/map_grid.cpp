/*
 * Tracks removed ground cells by their index in Cells, so a save holds plain numbers. RemoveCell
 * and AddCell keep RemovedCells and the objects' active state in step, and Load rebuilds both from
 * the store. Reordering Cells would make stored numbers point at other cells.
 */
#include "weapons/map_grid.h"

#include <algorithm>

#include "foundation/registry/scene_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/save_store.h"
#include "weapons/map_grid_cell.h"

namespace game {

MapGrid* MapGrid::Current() {
  if (!_current) _current = FindObjectOfType<MapGrid>();
  return _current.Get();
}

int MapGrid::CellNumber(const GameObject* cell) const {
  if (!cell) return -1;
  for (size_t i = 0; i < Cells.size(); ++i)
    if (Cells[i].Get() == cell) return static_cast<int>(i);
  return -1;
}

void MapGrid::RemoveCell(GameObject* cell) {
  const int number = CellNumber(cell);
  if (number < 0) return;
  // Removing the same cell twice must not list it twice.
  if (std::find(RemovedCells.begin(), RemovedCells.end(), number) == RemovedCells.end()) RemovedCells.push_back(number);
  if (SceneRegistry* registry = SceneRegistry::Current()) registry->KeepRemoved(cell);
  cell->SetActive(false);
}

void MapGrid::AddCell(GameObject* cell) {
  const int number = CellNumber(cell);
  if (number < 0) return;
  // Only the number and the active state are restored here; the registry's removed stack is not
  // touched.
  std::erase(RemovedCells, number);
  cell->SetActive(true);
}

void MapGrid::Save(const SaveGameStruct& saveGameStruct) const {
  SaveStore::Save(kKeyPrefix + saveGameStruct.keyName, RemovedCells);
}

void MapGrid::Load(const SaveGameStruct& saveGameStruct) {
  const std::string key = kKeyPrefix + saveGameStruct.keyName;
  RemovedCells.clear();
  for (int number : SaveStore::Load(key, std::vector<int>{})) {
    // With 20 cells the valid numbers are 0 to 19; this check must come before the number indexes
    // Cells.
    if (number < 0 || number >= static_cast<int>(Cells.size())) {
      Log::Warning("MapGrid: ", key, " names cell ", number, " of ", Cells.size(), "; skipped");
      continue;
    }
    if (std::find(RemovedCells.begin(), RemovedCells.end(), number) != RemovedCells.end()) continue;
    // The number is kept even if its object is gone, so the next Save still writes it.
    RemovedCells.push_back(number);
    if (GameObject* cell = Cells[number].Get()) cell->SetActive(false);
  }
}

ENGINE_REGISTER_COMPONENT(MapGrid);
ENGINE_REGISTER_COMPONENT(Cell);

}  // namespace game
