// TutorialKeys: the first-use keys of the tutorial videos; a key's index in KeysList is its video.
// A key stored in the save store means its video was shown; only its existence counts.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "foundation/game_namespace.h"

namespace game {

struct TutorialKeys {
  static constexpr std::string_view dragKey = "dragKey";
  static constexpr std::string_view doubleTapItemKey = "doubleTapItemKey";
  static constexpr std::string_view shootSpecificTarget = "shootSpecificTarget";
  static constexpr std::string_view doubleTapPick = "doubleTapPick";
  static constexpr std::string_view doubleTapCharacterAttack = "doubleTapCharacterAttack";
  static constexpr std::string_view doubleTapResize = "doubleTapResize";
  static constexpr std::string_view choosePower = "choosePower";
  static constexpr std::string_view moveSyringe = "moveSyringe";
  static constexpr std::string_view explosiveActive = "explosiveActive";
  static constexpr std::string_view chooseClothing = "chooseClothing";
  static constexpr std::string_view chooseVehicle = "chooseVehicle";
  static constexpr std::string_view chooseBuilding = "chooseBuilding";
  static constexpr std::string_view multipleObjects = "multipleObjects";
  static constexpr std::string_view specialPlayer = "specialPlayer";
  static constexpr std::string_view toiletTutor = "toiletTutor";

  // The fifteen keys in video order.
  static const std::vector<std::string>& KeysList();
  // The key's index in KeysList, or -1.
  static int IndexOf(std::string_view key);
};

}  // namespace game
