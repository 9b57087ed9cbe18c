#include "editing/vehicle_selectable_item.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle.h"

namespace game {

ENGINE_REGISTER_COMPONENT(VehicleSelectableItem);

void VehicleSelectableItem::Flip() {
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

}  // namespace game
