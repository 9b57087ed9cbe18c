/*
 * Drags one body toward a world point with a Box2D mouse joint whose other end is the world's
 * ground body. Create fixes the anchor on the body first and then moves the target away from it.
 * Target and spring changes reach a live joint directly, while a new anchor needs a rebuild.
 */
#include "platform/physics/target_joint2d.h"

#include "platform/physics/internal/joint_build.h"
#include "platform/serial/type_registry.h"

namespace engine {
using namespace physics;

ENGINE_REGISTER_COMPONENT(TargetJoint2D);

namespace {
void Configure(b2MouseJoint* j, float maxForce, float frequency, float dampingRatio) {
  float stiffness, damping;
  b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
  j->SetMaxForce(maxForce);
}
}  // namespace

void TargetJoint2D::Create(JointBuild& build) {
  b2Vec2 worldAnchor = build.a->GetWorldPoint(ToB2(OwnLocalToBody(anchor_)));
  if (autoConfigureTarget_) target_ = FromB2(worldAnchor);
  b2MouseJointDef def;
  // Box2D derives the anchor from the target given at creation, so target_ must wait for SetTarget
  // below. With the anchor at (1, 0) and target_ at (4, 0), the body is then pulled 3 m along x.
  def.target = worldAnchor;  // fixes the body-local anchor
  build.Make(def, PhysicsWorld::Get().Ground(), build.a);
  auto* j = static_cast<b2MouseJoint*>(build.joint);
  j->SetTarget(ToB2(target_));
  Configure(j, maxForce_, frequency_, dampingRatio_);
}

void TargetJoint2D::ApplySpring() const {
  if (auto* j = BuiltJoint<b2MouseJoint>(this)) Configure(j, maxForce_, frequency_, dampingRatio_);
}

void TargetJoint2D::SetAnchor(Vec2 a) {
  anchor_ = a;
  MarkDirty();
}

void TargetJoint2D::SetTarget(Vec2 t) {
  target_ = t;
  // Otherwise the next Create would overwrite this target with the anchor's position.
  autoConfigureTarget_ = false;
  if (auto* j = BuiltJoint<b2MouseJoint>(this)) {
    j->SetTarget(ToB2(t));
    j->GetBodyB()->SetAwake(true);
  }
}

// Takes effect at the next Create, which is where the flag is read.
void TargetJoint2D::SetAutoConfigureTarget(bool a) { autoConfigureTarget_ = a; }

void TargetJoint2D::SetMaxForce(float f) {
  maxForce_ = f;
  ApplySpring();
}
void TargetJoint2D::SetFrequency(float f) {
  frequency_ = f;
  ApplySpring();
}
void TargetJoint2D::SetDampingRatio(float d) {
  dampingRatio_ = d;
  ApplySpring();
}

}  // namespace engine
