// Kinds of harm an object can take; resistances are kept per kind.
#pragma once

namespace game {

enum class DamageType { Laser = 0, Fire = 1, Bullet = 2, Explosion = 3 };

}  // namespace game
