// Wheel: a wheel of a vehicle. The drag tests for it to choose its pulling force.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class Wheel : public Behaviour {};

}  // namespace game
