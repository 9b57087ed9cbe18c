// GroupInfo: one group of connected vehicle parts.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/ref.h"

namespace game {

class VehiclePart;

struct GroupInfo {
  std::vector<Ref<VehiclePart>> elements;
};

}  // namespace game
