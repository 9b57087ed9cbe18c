#include "vehicles/vehicle_parent.h"

#include "platform/core/engine.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle_part.h"

namespace game {

ENGINE_REGISTER_COMPONENT(VehicleParent);

void VehicleParent::Awake() {
  if (!joint) joint = GetComponent<HingeJoint2D>();
  ValidateParents.Add(this, &VehicleParent::Validate);
}

void VehicleParent::OnDestroy() { ValidateParents.Remove(this, &VehicleParent::Validate); }

GameObject* VehicleParent::WholeGroupOf(const GameObject* partObject) {
  auto* part = partObject ? partObject->GetComponent<VehiclePart>() : nullptr;
  Transform* parent = part && !part->firstSelect ? partObject->transform()->parent() : nullptr;
  return parent && parent->GetComponent<VehicleParent>() ? parent->gameObject() : nullptr;
}

void VehicleParent::Validate() {
  if (transform()->childCount() == 0) Destroy(gameObject());
}

}  // namespace game
