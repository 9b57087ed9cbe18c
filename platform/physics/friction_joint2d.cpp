/*
 * Builds a Box2D friction joint from the anchors and two limits, and passes later limit changes
 * straight to a built joint.
 */
#include "platform/physics/friction_joint2d.h"

#include "platform/physics/internal/joint_build.h"
#include "platform/serial/type_registry.h"

namespace engine {
using namespace physics;

ENGINE_REGISTER_COMPONENT(FrictionJoint2D);

void FrictionJoint2D::Create(JointBuild& build) {
  Vec2 la, lb;
  ResolveAnchors(la, lb);
  b2FrictionJointDef def;
  def.localAnchorA = ToB2(la);
  def.localAnchorB = ToB2(lb);
  def.maxForce = std::max(0.f, maxForce_);
  def.maxTorque = std::max(0.f, maxTorque_);
  build.Make(def);
}

// A negative value is stored as given but reaches Box2D as 0, so -5 means no friction force.
void FrictionJoint2D::SetMaxForce(float f) {
  maxForce_ = f;
  if (auto* j = BuiltJoint<b2FrictionJoint>(this)) j->SetMaxForce(std::max(0.f, f));
}

void FrictionJoint2D::SetMaxTorque(float t) {
  maxTorque_ = t;
  if (auto* j = BuiltJoint<b2FrictionJoint>(this)) j->SetMaxTorque(std::max(0.f, t));
}

}  // namespace engine
