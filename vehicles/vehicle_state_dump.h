// The "vehicles" section of the state dump: each group of registered parts with its parts, its
// container, and its car and engine flags.
#pragma once
#include "platform/serial/serial_traits.h"

namespace game {

engine::Json DumpVehicleGroups();

}  // namespace game
