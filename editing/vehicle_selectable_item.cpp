/*
 * Mirrors a vehicle on request and matches its highlights to the state of its parts; without a
 * vehicle the highlight methods do nothing.
 */
#include "editing/vehicle_selectable_item.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"
#include "vehicles/part_vehicle.h"
#include "vehicles/vehicle.h"

namespace game {

ENGINE_REGISTER_COMPONENT(VehicleSelectableItem);

void VehicleSelectableItem::Flip() {
  // After a flip at 5.0 a call at 5.9 is refused and one at 6.0 passes. The starting value of -1
  // lets the first flip through even at time 0.
  if (Time::realtimeSinceStartup < lastFlip + kFlipInterval) return;
  lastFlip = Time::realtimeSinceStartup;
  OnStartFlip.Invoke();
  Transform* t = transform();
  Vec3 s = t->localScale();
  t->SetLocalScale({-s.x, s.y, s.z});
  OnFlip.Invoke();
}

void VehicleSelectableItem::OnDeselect() {
  game::Vehicle* v = vehicle.Get();
  if (!v) return;
  for (const Ref<GameObject>& highlight : v->parts)
    if (GameObject* g = highlight.Get()) g->SetActive(false);
}

void VehicleSelectableItem::OnSelect() {
  game::Vehicle* v = vehicle.Get();
  if (!v) return;
  for (size_t i = 0; i < v->parts.size(); ++i) {
    GameObject* highlight = v->parts[i].Get();
    if (!highlight) continue;
    // The search includes inactive objects, since the highlight it starts from is usually hidden.
    if (auto* part = highlight->GetComponentInParent<PartVehicle>(true)) highlight->SetActive(part->isActive);
    else if (i == 0) highlight->SetActive(true);
  }
}

}  // namespace game
