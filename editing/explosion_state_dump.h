// The "explosives" section of --dump-state: explosions so far, and each character's health and
// whether any of its segments burns.
#pragma once

namespace game {

struct ExplosionStateDump {
  static void Install();
};

}  // namespace game
