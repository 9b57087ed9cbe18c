// The main menu's content (scene 1): title, one world button per map, the map-size chooser and the toast.
#pragma once
#include "foundation/game_namespace.h"

namespace game {

// Builds the menu into the active scene: event system, canvas, world buttons, size panel and toast.
void BuildMainMenu();

}  // namespace game
