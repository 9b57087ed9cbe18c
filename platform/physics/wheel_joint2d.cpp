/*
 * Builds a Box2D wheel joint with a sprung axis and an optional motor. Suspension values are part
 * of the definition, so changing them marks the joint dirty, while motor values are applied to the
 * live joint and again by OnBuilt after a rebuild. The readers return 0 while there is no joint.
 */
#include "platform/physics/wheel_joint2d.h"

#include "platform/physics/internal/joint_build.h"
#include "platform/serial/type_registry.h"

namespace engine {
using namespace physics;

ENGINE_REGISTER_COMPONENT(WheelJoint2D);

void WheelJoint2D::Create(JointBuild& build) {
  Vec2 la, lb;
  ResolveAnchors(la, lb);
  b2WheelJointDef def;
  def.localAnchorA = ToB2(la);
  def.localAnchorB = ToB2(lb);
  // The axis is a unit vector in this body's frame: the default 90 degrees gives (0, 1).
  def.localAxisA = ToB2(Rotate({1, 0}, suspension_.angle));
  // At zero frequency the definition keeps its default zero stiffness and damping, so no spring
  // acts.
  if (suspension_.frequency > 0)
    b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, build.a, build.b);
  build.Make(def);
}

void WheelJoint2D::ApplyMotor() const {
  auto* j = BuiltJoint<b2WheelJoint>(this);
  if (!j) return;
  // Box2D works in radians: 180 degrees per second becomes about 3.14. jointSpeed and jointAngle
  // convert back.
  j->SetMotorSpeed(Rad(motor_.motorSpeed));
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
  j->EnableMotor(useMotor_);
}

void WheelJoint2D::SetSuspension(JointSuspension2D s) {
  suspension_ = s;
  MarkDirty();
}
void WheelJoint2D::SetUseMotor(bool u) {
  useMotor_ = u;
  ApplyMotor();
}
void WheelJoint2D::SetMotor(JointMotor2D m) {
  motor_ = m;
  ApplyMotor();
}

float WheelJoint2D::jointTranslation() const {
  auto* j = BuiltJoint<b2WheelJoint>(this);
  return j ? j->GetJointTranslation() : 0.f;
}
float WheelJoint2D::jointLinearSpeed() const {
  auto* j = BuiltJoint<b2WheelJoint>(this);
  return j ? j->GetJointLinearSpeed() : 0.f;
}
float WheelJoint2D::jointSpeed() const {
  auto* j = BuiltJoint<b2WheelJoint>(this);
  return j ? Deg(j->GetJointAngularSpeed()) : 0.f;
}
float WheelJoint2D::jointAngle() const {
  auto* j = BuiltJoint<b2WheelJoint>(this);
  return j ? Deg(j->GetJointAngle()) : 0.f;
}

}  // namespace engine
