// An empty marker component placed on HUD panel objects.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class Panel : public Behaviour {};

}  // namespace game
