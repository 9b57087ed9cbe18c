// SaveGameStruct: the record of one save slot. Its key name ("myGameObject" followed by the slot
// number) names the slot's scene file and the keys of the data stored beside it (liquids, dug ground).
#pragma once
#include <string>

#include "foundation/game_namespace.h"

namespace game {

struct SaveGameStruct {
  static constexpr const char* kKeyNamePrefix = "myGameObject";

  int index = 0;
  std::string keyName;
  std::string dateAndTime;
  std::string spriteStringBytes;
  int sceneIndex = 0;
  int selectedMap = 0;
  bool isChanged = false;
  int mapSize = 1;

  // The key name of slot number index.
  static std::string KeyNameFor(int index) { return kKeyNamePrefix + std::to_string(index); }

  template <class V> void Visit(V& v) {
    v("index", index);
    v("keyName", keyName);
    v("dateAndTime", dateAndTime);
    v("spriteStringBytes", spriteStringBytes);
    v("sceneIndex", sceneIndex);
    v("selectedMap", selectedMap);
    v("isChanged", isChanged);
    v("mapSize", mapSize);
  }
};

}  // namespace game
