// The foundation's scene services for the sandbox: pools, sound effects, music, haptics and surfaces.
#pragma once
#include "foundation/game_namespace.h"

namespace game {

// Adds the service objects to the active scene (called by the sandbox scene's builder).
void AddFoundationServices();

}  // namespace game
