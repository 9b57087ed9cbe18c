// MapGrid: removable ground made of cell objects. A removed cell is deactivated and put on the scene
// registry's removed stack (its redo shows it again, its clear-all destroys it); the numbers of the
// removed cells are stored per save slot under "MapCells" + the slot's key name.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "foundation/saving/save_game_struct.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace game {

class MapGrid : public Behaviour {
 public:
  static constexpr const char* kKeyPrefix = "MapCells";

  // The scene's map grid, found on first use (and again once that one is destroyed); nullptr without one.
  static MapGrid* Current();

  // Columns and rows, and a cell's side (authoring).
  Vec2 CellCount;
  float CellSize = 1;
  // The cell objects in their authored order; a cell's number is its position here.
  std::vector<Ref<GameObject>> Cells;
  // Numbers of the removed cells in removal order, each once.
  std::vector<int> RemovedCells;

  // The cell's number, or -1 when the object is not a cell of this grid.
  int CellNumber(const GameObject* cell) const;
  // Removes a cell of the grid: records its number, hands it to the registry's removed stack and
  // deactivates it. Other objects are ignored.
  void RemoveCell(GameObject* cell);
  // Restores a cell of the grid: forgets its number and activates it. Other objects are ignored.
  void AddCell(GameObject* cell);

  // The per-slot store. Load deactivates every stored cell; numbers outside the grid are skipped with a
  // log line. A slot without the key restores nothing.
  void Save(const SaveGameStruct& saveGameStruct) const;
  void Load(const SaveGameStruct& saveGameStruct);

  template <class V> void Visit(V& v) {
    v("CellCount", CellCount);
    v("CellSize", CellSize);
    v("Cells", Cells);
  }

 private:
  static inline Ref<MapGrid> _current;
  static inline const bool staticsReset_ = ResetOnEngineReset(_current);
};

}  // namespace game
