/*
 * Two static broadcasts drive the regrouping: SetFalseParent clears the flags of the listening
 * parts, and Validate makes each listener settle its container again. The state they share is
 * hasParent, because GetParent takes a part's transform parent for a container only while that
 * flag is set. ValidateObjects sends parts with a group of more than one to OnConnectedThis, which
 * joins or makes a container and sets the flags. OnUngroupThis starts the whole cycle, so the
 * flags must be cleared before Validate is raised.
 */
#include "vehicles/vehicle_part_control.h"

#include "editing/scene_objects_container.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle_parent.h"
#include "vehicles/vehicle_part.h"

namespace game {

ENGINE_REGISTER_COMPONENT(VehiclePartControl);

namespace {
// Drag, angular drag and gravity scale of a part of a car or of an ungrouped part.
void SetLooseBody(Rigidbody2D* body) {
  if (!body) return;
  body->SetDrag(0);
  body->SetAngularDrag(0.05f);
  body->SetGravityScale(3);
}
}  // namespace

void VehiclePartControl::Awake() { _thisPart = GetComponent<VehiclePart>(); }

// Subscribed while enabled, so that a part brought back (redo) answers the broadcasts again.
void VehiclePartControl::OnEnable() {
  Validate.Add(this, &VehiclePartControl::ValidateObjects);
  SetFalseParent.Add(this, &VehiclePartControl::ClearParentFlag);
}

void VehiclePartControl::Unsubscribe() {
  Validate.Remove(this, &VehiclePartControl::ValidateObjects);
  SetFalseParent.Remove(this, &VehiclePartControl::ClearParentFlag);
}

void VehiclePartControl::OnDisable() { Unsubscribe(); }
void VehiclePartControl::OnDestroy() { Unsubscribe(); }

void VehiclePartControl::ClearParentFlag() {
  if (_thisPart) _thisPart->hasParent = false;
}

Transform* VehiclePartControl::GetParent(const VehiclePart* connectionObject) {
  return connectionObject && connectionObject->hasParent ? connectionObject->transform()->parent() : nullptr;
}

void VehiclePartControl::OnConnectedThis(const std::vector<Ref<VehiclePart>>& collection) {
  VehiclePart* part = _thisPart.Get();
  if (!part) return;
  Transform* container = nullptr;
  // The part itself is skipped so that its own parent is not taken for the group's container; if
  // several members are flagged, the last one decides.
  for (const Ref<VehiclePart>& p : collection)
    if (p && p.Get() != part && p->hasParent) container = GetParent(p.Get());
  if (container) {
    transform()->SetParent(container, true);
  } else {
    SceneObjectsContainer* registry = SceneObjectsContainer::obj();
    if (!registry || !registry->parentModel) return;
    GameObject* made = Instantiate(registry->parentModel.Get(), registry->transform());
    made->transform()->SetPosition(part->transform()->position());
    for (const Ref<VehiclePart>& p : collection)
      if (p) p->transform()->SetParent(made->transform(), true);
  }
  for (const Ref<VehiclePart>& p : collection) {
    if (!p) continue;
    p->hasParent = true;
    if (p->isCar) SetLooseBody(p->GetComponent<Rigidbody2D>());
  }
  VehicleParent::ValidateParents.Invoke();
  onConnected.Invoke();
}

void VehiclePartControl::ValidateObjects() {
  VehiclePart* part = _thisPart.Get();
  if (!part) return;
  if (part->groupInfo.elements.size() > 1) {
    OnConnectedThis(part->groupInfo.elements);
  } else if (Transform* container = GetParent(part)) {
    transform()->SetParent(container->parent(), true);
  }
  VehicleParent::ValidateParents.Invoke();
  onUngroup.Invoke();
}

void VehiclePartControl::OnUngroupThis() {
  VehiclePart* part = _thisPart.Get();
  if (!part) return;
  // Read before hasParent is cleared, since GetParent returns null without the flag.
  Transform* container = GetParent(part);
  if (container && container->parent()) transform()->SetParent(container->parent(), true);
  part->hasParent = false;
  VehicleParent::ValidateParents.Invoke();
  // With the flags down, a remaining group of A and B gets a new container: A finds none, makes
  // one and flags both, then B finds it through A and moves in.
  SetFalseParent.Invoke();
  Validate.Invoke();
  onUngroup.Invoke();
  SetLooseBody(GetComponent<Rigidbody2D>());
}

}  // namespace game
