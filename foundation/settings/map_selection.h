// The main menu's choice of a fresh world, as stored for the sandbox: "selectedSaveGame", "SelectedMap"
// and "MapSize" followed by the map index. Readers that use a stored value as an index check its range.
#pragma once
#include <string>
#include <string_view>

#include "foundation/game_namespace.h"

namespace game {

struct MapSelection {
  static constexpr int kDefaultMap = 0;
  static constexpr int kDefaultSize = 1;

  // "MapSize" followed by the map index in decimal.
  static std::string MapSizeKey(int map);
  // The stored map choice (default 0) and that map's size (default 1), unchecked.
  static int SelectedMap();
  static int MapSize(int map);
  // Stores a fresh world: no save slot (-1), the map and its size.
  static void StoreFreshWorld(int map, int size);
  // value when it lies in [0, count); otherwise logs what was out of range and returns fallback clamped
  // into [0, count) (0 when count is 0).
  static int CheckedIndex(int value, int count, int fallback, std::string_view what);
};

}  // namespace game
