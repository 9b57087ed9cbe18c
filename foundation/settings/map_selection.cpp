/*
 * Reads and writes the chosen world through SaveStore, and brings an index that does not fit the
 * reader's list back into range.
 */
#include "foundation/settings/map_selection.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/storage/save_store.h"

namespace game {

std::string MapSelection::MapSizeKey(int map) { return "MapSize" + std::to_string(map); }

int MapSelection::SelectedMap() { return SaveStore::Load("SelectedMap", kDefaultMap); }

int MapSelection::MapSize(int map) { return SaveStore::Load(MapSizeKey(map), kDefaultSize); }

void MapSelection::StoreFreshWorld(int map, int size) {
  SaveStore::Batch batch;
  SaveStore::Save("selectedSaveGame", -1);
  SaveStore::Save("SelectedMap", map);
  SaveStore::Save(MapSizeKey(map), size);
}

int MapSelection::CheckedIndex(int value, int count, int fallback, std::string_view what) {
  if (value >= 0 && value < count) return value;
  // With count 3 and fallback 5, a value of 7 gives 2. std::clamp needs a low bound not above the
  // high one, hence the separate case for an empty list.
  int safe = count > 0 ? std::clamp(fallback, 0, count - 1) : 0;
  Log::Warning(what, " ", value, " out of range 0..", count - 1, "; using ", safe);
  return safe;
}

}  // namespace game
