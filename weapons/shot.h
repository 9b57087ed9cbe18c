// Shot: the record delivered with the message "Shot".
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class Bullet;

struct Shot {
  Vec2 normal;  // the reverse of the bullet's direction (not normalised)
  Vec2 point;   // world hit point
  float damage = 0;
  Ref<Bullet> cartridge;  // the bullet that carried the shot; may be missing
  bool CanCrush = true;
  bool triggersExplosiveOverride = false;
};

}  // namespace game
