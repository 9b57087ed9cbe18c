/*
 * A tap goes to the owner's double-tap gate while vehicle is set; otherwise the part runs the same
 * gate on its own flag and is selected alone.
 */
#include "vehicles/part_vehicle.h"

#include "foundation/utils/utils.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_editing.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PartVehicle);

void PartVehicle::OnMouseDown() {
  if (Utils::MouseOverUI()) return;
  if (game::Vehicle* owner = vehicle.Get()) {
    // An inactive part that still has its vehicle swallows the tap.
    if (isActive) owner->OnSelect();
    return;
  }
  if (!game::Vehicle::SecondTap(this, clickedOnce)) return;
  game::Vehicle::SelectReadyMade(gameObject(), [this] {
    const VehicleEditing& editing = VehicleEditing::Get();
    if (GameObject* highlight = isActive ? nullptr : editing.highlightOf(gameObject())) highlight->SetActive(true);
  });
}

}  // namespace game
