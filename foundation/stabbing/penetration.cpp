/*
 * Works out where a stab points, where it enters the victim and how deep it sits, reading the
 * slider joint while there is one and falling back to stored or zero values otherwise.
 */
#include <cmath>

#include "foundation/stabbing/physical_item.h"
#include "platform/core/transform.h"

namespace game {

Vec2 PhysicalItem::Penetration::GetDirection() const {
  SliderJoint2D* joint = Joint.Get();
  float a = (joint ? joint->angle() : 0.f) * Mathf::Deg2Rad;
  return {std::cos(a), std::sin(a)};
}

Vec2 PhysicalItem::Penetration::GetPoint() const {
  SliderJoint2D* joint = Joint.Get();
  PhysicalItem* victim = Victim.Get();
  Vec2 anchor = joint ? joint->connectedAnchor() : CurrentConnectedAnchor;
  Rigidbody2D* body = victim ? victim->rigidbody.Get() : nullptr;
  return body ? body->transform()->TransformPoint(anchor) : anchor;
}

float PhysicalItem::Penetration::GetCurrentDepth() const {
  SliderJoint2D* joint = Joint.Get();
  if (Axis.LooseLowerLimit && Axis.LooseUpperLimit) return joint ? joint->jointTranslation() : 0.f;
  float end = Axis.LooseLowerLimit ? Axis.LowerLimit : (Axis.LooseUpperLimit ? Axis.UpperLimit : 0.f);
  PhysicalItem* stabber = Stabber.Get();
  if (!stabber) return 0;
  Vec2 p = stabber->transform()->position();
  Vec2 looseEnd = p + stabber->transform()->TransformVector(Axis.Axis) * end;
  // With a loose upper limit of 0.5 on an unscaled unit axis, and the entry point 0.2 along that
  // axis from the item's origin, the end lies 0.3 past the entry, which is the depth.
  return Vec2::Distance(looseEnd, GetPoint());
}

}  // namespace game
