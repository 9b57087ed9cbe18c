/*
 * Keeps a container's hinge and bodies in step with its children. Each change of children ties the
 * hinge again and, for a car, resets the drags and gravity. An empty container is not removed
 * there but when ValidateParents is raised, which it listens to from Awake until OnDestroy.
 */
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

void VehicleParent::Update() {
  if (!joint) joint = GetComponent<HingeJoint2D>();
}

void VehicleParent::OnTransformChildrenChanged() {
  if (!joint) joint = GetComponent<HingeJoint2D>();
  const std::vector<Transform*> children = transform()->children();
  if (children.empty()) return;
  // Four and five children both give index 2; a middle child without a body leaves the hinge with
  // no connected body.
  if (HingeJoint2D* hinge = joint.Get())
    hinge->SetConnectedBody(children[children.size() / 2]->GetComponent<Rigidbody2D>());
  // The first child's flag stands for the whole group. When it is not a car, the bodies keep the
  // values they had.
  auto* first = children[0]->GetComponent<VehiclePart>();
  if (!first || !first->isCar) return;
  for (Transform* child : children)
    if (auto* body = child->GetComponent<Rigidbody2D>()) {
      body->SetAngularDrag(0.05f);
      body->SetDrag(0);
      body->SetGravityScale(3);
    }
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
