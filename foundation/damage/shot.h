// Shot: the record delivered with the message "Shot".
#pragma once
#include <string_view>

#include "foundation/game_namespace.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class Projectile;

struct Shot {
  Vec2 normal;  // the reverse of the bullet's direction (not normalised)
  Vec2 point;   // world hit point
  float damage = 0;
  Ref<Projectile> cartridge;  // the projectile that carried the shot; may be missing
  bool CanCrush = true;
  bool triggersExplosiveOverride = false;
};

// Sent to the object struck, with a Shot.
inline constexpr std::string_view kShotMessage = "Shot";

}  // namespace game
