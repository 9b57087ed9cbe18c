// An empty component kept on the sandbox's manager object.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class UpdateManger : public Behaviour {};

}  // namespace game
