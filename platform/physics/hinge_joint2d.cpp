/*
 * Builds a Box2D revolute joint whose zero angle is the bodies' relative angle at creation. Create
 * sets only the anchors and that reference; ApplyLimits and ApplyMotor write the rest, both after
 * a build and from the setters. Without a built joint they do nothing, and the stored values wait
 * for the next build.
 */
#include "platform/physics/hinge_joint2d.h"

#include "platform/physics/internal/joint_build.h"
#include "platform/serial/type_registry.h"

namespace engine {
using namespace physics;

ENGINE_REGISTER_COMPONENT(HingeJoint2D);

void HingeJoint2D::Create(JointBuild& build) {
  Vec2 la, lb;
  ResolveAnchors(la, lb);
  b2RevoluteJointDef def;
  def.localAnchorA = ToB2(la);
  def.localAnchorB = ToB2(lb);
  def.referenceAngle = build.b->GetAngle() - build.a->GetAngle();
  referenceAngle_ = Deg(def.referenceAngle);
  build.Make(def);
}

void HingeJoint2D::ApplyLimits() const {
  auto* j = BuiltJoint<b2RevoluteJoint>(this);
  if (!j) return;
  // Box2D needs lower <= upper, so {90, -30} is applied as -30 to 90 while limits() still returns
  // the pair as set.
  float lo = std::min(limits_.min, limits_.max), hi = std::max(limits_.min, limits_.max);
  j->SetLimits(Rad(lo), Rad(hi));
  j->EnableLimit(useLimits_);
}

void HingeJoint2D::ApplyMotor() const {
  auto* j = BuiltJoint<b2RevoluteJoint>(this);
  if (!j) return;
  j->SetMotorSpeed(Rad(motor_.motorSpeed));
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
  j->EnableMotor(useMotor_);
}

void HingeJoint2D::SetUseLimits(bool u) {
  useLimits_ = u;
  ApplyLimits();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
  limits_ = l;
  ApplyLimits();
}

void HingeJoint2D::SetUseMotor(bool u) {
  useMotor_ = u;
  ApplyMotor();
}

void HingeJoint2D::SetMotor(JointMotor2D m) {
  motor_ = m;
  ApplyMotor();
}

float HingeJoint2D::jointAngle() const {
  // Tries to build a waiting joint first; jointSpeed and GetMotorTorque do not.
  const_cast<HingeJoint2D*>(this)->EnsureBuilt();
  auto* j = BuiltJoint<b2RevoluteJoint>(this);
  return j ? Deg(j->GetJointAngle()) : 0.f;
}

float HingeJoint2D::jointSpeed() const {
  auto* j = BuiltJoint<b2RevoluteJoint>(this);
  return j ? Deg(j->GetJointSpeed()) : 0.f;
}

float HingeJoint2D::GetMotorTorque(float timeStep) const {
  auto* j = BuiltJoint<b2RevoluteJoint>(this);
  // Box2D takes the inverse step, so 0.02 s is passed as 50.
  return j && timeStep > 0 ? j->GetMotorTorque(1.f / timeStep) : 0.f;
}

}  // namespace engine
