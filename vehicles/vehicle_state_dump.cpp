/*
 * Walks the registered parts and writes one JSON entry per group. The first part met stands for
 * its group and supplies the flags and the container; done keeps the other members from producing
 * entries of their own. Without a registry the array is empty.
 */
#include "vehicles/vehicle_state_dump.h"

#include <vector>

#include "platform/core/game_object.h"
#include "vehicles/vehicle_parent.h"
#include "vehicles/vehicle_part.h"

namespace game {

engine::Json DumpVehicleGroups() {
  engine::Json groups = engine::Json::array();
  if (!VehiclePart::parts) return {{"groups", groups}};
  std::vector<const VehiclePart*> done;
  for (const Ref<VehiclePart>& p : *VehiclePart::parts) {
    if (!p || std::find(done.begin(), done.end(), p.Get()) != done.end()) continue;
    std::vector<const VehiclePart*> members{p.Get()};
    // A part missing from its own currentObject is written as a group of one, since that list does
    // not describe it.
    if (p->currentObject.Contains(p.Get())) {
      members.clear();
      for (const Ref<VehiclePart>& m : p->currentObject)
        if (m) members.push_back(m.Get());
    }
    engine::Json names = engine::Json::array();
    for (const VehiclePart* m : members) {
      names.push_back(m->gameObject()->name);
      done.push_back(m);
    }
    engine::Json group = {{"parts", names}, {"isCar", p->isCar}, {"startEngine", p->startEngine}};
    Transform* parent = p->transform()->parent();
    // A parent counts as a container only if it carries a VehicleParent; otherwise the entry is
    // null.
    if (p->hasParent && parent && parent->GetComponent<VehicleParent>()) {
      const Vec3 at = parent->position();
      group["container"] = {{"name", parent->gameObject()->name}, {"position", {at.x, at.y}}};
    } else {
      group["container"] = nullptr;
    }
    groups.push_back(std::move(group));
  }
  return {{"groups", groups}};
}

}  // namespace game
