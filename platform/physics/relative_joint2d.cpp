/*
 * Builds a Box2D motor joint and keeps it in line with the stored settings. Create measures the
 * offsets if asked to and makes the joint from a default definition; Apply then fills in offsets
 * and limits, both after a build and after a setter.
 */
#include "platform/physics/relative_joint2d.h"

#include "platform/physics/internal/joint_build.h"
#include "platform/serial/type_registry.h"

namespace engine {
using namespace physics;

ENGINE_REGISTER_COMPONENT(RelativeJoint2D);

void RelativeJoint2D::Create(JointBuild& build) {
  b2MotorJointDef def;
  if (autoConfigureOffset_) {
    // The pose of the two bodies at build time overwrites both stored offsets and becomes the
    // target.
    linearOffset_ = FromB2(build.a->GetLocalPoint(build.b->GetPosition()));
    angularOffset_ = Deg(build.b->GetAngle() - build.a->GetAngle());
  }
  build.Make(def);
}

void RelativeJoint2D::Apply() const {
  auto* j = BuiltJoint<b2MotorJoint>(this);
  if (!j) return;
  j->SetLinearOffset(ToB2(linearOffset_));
  j->SetAngularOffset(Rad(angularOffset_));
  j->SetMaxForce(std::max(0.f, maxForce_));
  j->SetMaxTorque(std::max(0.f, maxTorque_));
  j->SetCorrectionFactor(std::clamp(correctionScale_, 0.f, 1.f));
}

void RelativeJoint2D::SetLinearOffset(Vec2 o) {
  linearOffset_ = o;
  // Left on, the next build would replace the offset just given.
  autoConfigureOffset_ = false;
  Apply();
}
void RelativeJoint2D::SetAngularOffset(float degrees) {
  angularOffset_ = degrees;
  autoConfigureOffset_ = false;
  Apply();
}
void RelativeJoint2D::SetAutoConfigureOffset(bool a) {
  autoConfigureOffset_ = a;
  MarkDirty();
}
void RelativeJoint2D::SetMaxForce(float f) {
  maxForce_ = f;
  Apply();
}
void RelativeJoint2D::SetMaxTorque(float t) {
  maxTorque_ = t;
  Apply();
}
void RelativeJoint2D::SetCorrectionScale(float c) {
  correctionScale_ = c;
  Apply();
}

}  // namespace engine
