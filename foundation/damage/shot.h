// Shot: the record delivered with the message "Shot".
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class Projectile;

struct Shot {
  Vec2 normal;  // hit normal
  Vec2 point;   // world hit point
  float damage = 0;
  Ref<Projectile> cartridge;  // the projectile that carried the shot; may be missing
};

}  // namespace game
