#include "vehicles/part_vehicle.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PartVehicle);

}  // namespace game
