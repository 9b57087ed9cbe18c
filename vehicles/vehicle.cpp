#include "vehicles/vehicle.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Vehicle);

}  // namespace game
