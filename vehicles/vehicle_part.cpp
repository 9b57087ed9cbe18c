#include "vehicles/vehicle_part.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"

namespace game {

void VehiclePart::OnEnable() {
  if (!parts) parts = std::make_shared<std::vector<Ref<VehiclePart>>>();
  if (std::find(parts->begin(), parts->end(), Ref<VehiclePart>(this)) == parts->end()) parts->push_back(this);
}

void VehiclePart::OnDisable() {
  if (parts) std::erase(*parts, Ref<VehiclePart>(this));
}

ENGINE_REGISTER_COMPONENT(VehiclePart);

}  // namespace game
