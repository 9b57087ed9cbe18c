/*
 * Builds a Box2D weld joint that holds both bodies at the relative angle they have when Create
 * runs. The setters only mark the joint dirty because stiffness is computed in Create.
 */
#include "platform/physics/fixed_joint2d.h"

#include "platform/physics/internal/joint_build.h"
#include "platform/serial/type_registry.h"

namespace engine {
using namespace physics;

ENGINE_REGISTER_COMPONENT(FixedJoint2D);

void FixedJoint2D::Create(JointBuild& build) {
  Vec2 la, lb;
  ResolveAnchors(la, lb);
  b2WeldJointDef def;
  def.localAnchorA = ToB2(la);
  def.localAnchorB = ToB2(lb);
  def.referenceAngle = build.b->GetAngle() - build.a->GetAngle();
  referenceAngle_ = Deg(def.referenceAngle);
  // At frequency 0 Box2D's zero stiffness and damping stay, which makes the weld rigid.
  if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, build.a, build.b);
  build.Make(def);
}

void FixedJoint2D::SetFrequency(float f) {
  frequency_ = f;
  MarkDirty();
}

void FixedJoint2D::SetDampingRatio(float d) {
  dampingRatio_ = d;
  MarkDirty();
}

}  // namespace engine
