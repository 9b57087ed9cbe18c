// The weapons' scene services for the sandbox: the bullet ring and the tracer pool.
#pragma once
#include "foundation/game_namespace.h"

namespace game {

// Adds the bullet and tracer pools to the active scene (after the foundation's services).
void AddWeaponServices();

}  // namespace game
