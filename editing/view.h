// A screen that is shown and hidden as a whole (its own object).
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class View : public Behaviour {
 public:
  void Enable();
  void Disable();
};

}  // namespace game
