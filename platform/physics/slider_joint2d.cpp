/*
 * Builds a Box2D prismatic joint from the stored angle, limits and motor. The setters for limits
 * and motor share Apply with OnBuilt, so a live joint changes in place and a rebuilt one gets the
 * same values again. The axis belongs to the definition, so a new angle marks the joint dirty
 * instead.
 */
#include "platform/physics/slider_joint2d.h"

#include "platform/physics/internal/joint_build.h"
#include "platform/serial/type_registry.h"

namespace engine {
using namespace physics;

ENGINE_REGISTER_COMPONENT(SliderJoint2D);

void SliderJoint2D::Create(JointBuild& build) {
  Vec2 la, lb;
  ResolveAnchors(la, lb);
  b2PrismaticJointDef def;
  def.localAnchorA = ToB2(la);
  def.localAnchorB = ToB2(lb);
  def.localAxisA = ToB2(Rotate({1, 0}, angle_));
  // Holds the bodies' relative angle at build time: a at 0.2 rad and b at 0.5 rad keep a
  // difference of 0.3.
  def.referenceAngle = build.b->GetAngle() - build.a->GetAngle();
  build.Make(def);
}

void SliderJoint2D::Apply() const {
  auto* j = BuiltJoint<b2PrismaticJoint>(this);
  if (!j) return;
  // Box2D expects lower <= upper, so swapped limits are put in order: min 3, max -1 becomes -1 to
  // 3.
  j->SetLimits(std::min(limits_.min, limits_.max), std::max(limits_.min, limits_.max));
  j->EnableLimit(useLimits_);
  j->SetMotorSpeed(motor_.motorSpeed);
  j->SetMaxMotorForce(motor_.maxMotorTorque);
  j->EnableMotor(useMotor_);
}

void SliderJoint2D::SetAngle(float degrees) {
  angle_ = degrees;
  MarkDirty();
}
void SliderJoint2D::SetUseLimits(bool u) {
  useLimits_ = u;
  Apply();
}
void SliderJoint2D::SetLimits(JointAngleLimits2D l) {
  limits_ = l;
  Apply();
}
void SliderJoint2D::SetUseMotor(bool u) {
  useMotor_ = u;
  Apply();
}
void SliderJoint2D::SetMotor(JointMotor2D m) {
  motor_ = m;
  Apply();
}

float SliderJoint2D::jointTranslation() const {
  const_cast<SliderJoint2D*>(this)->EnsureBuilt();
  auto* j = BuiltJoint<b2PrismaticJoint>(this);
  return j ? j->GetJointTranslation() : 0.f;
}

float SliderJoint2D::jointSpeed() const {
  auto* j = BuiltJoint<b2PrismaticJoint>(this);
  return j ? j->GetJointSpeed() : 0.f;
}

}  // namespace engine
