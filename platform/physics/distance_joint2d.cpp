/*
 * Turns the stored settings into a Box2D distance joint; each setter stores its value and marks
 * the joint dirty.
 */
#include "platform/physics/distance_joint2d.h"

#include "platform/physics/internal/joint_build.h"
#include "platform/serial/type_registry.h"

namespace engine {
using namespace physics;

ENGINE_REGISTER_COMPONENT(DistanceJoint2D);

void DistanceJoint2D::Create(JointBuild& build) {
  Vec2 la, lb;
  ResolveAnchors(la, lb);
  b2DistanceJointDef def = DistanceDef(build, la, lb, distance_, autoConfigureDistance_);
  def.maxLength = def.length;
  // Equal limits hold the anchors at the length; a minimum of 0 lets them come closer, like a
  // rope.
  def.minLength = maxDistanceOnly_ ? 0.f : def.length;
  build.Make(def);
}

void DistanceJoint2D::SetDistance(float d) {
  distance_ = d;
  autoConfigureDistance_ = false;
  MarkDirty();
}
void DistanceJoint2D::SetAutoConfigureDistance(bool a) {
  autoConfigureDistance_ = a;
  MarkDirty();
}
void DistanceJoint2D::SetMaxDistanceOnly(bool m) {
  maxDistanceOnly_ = m;
  MarkDirty();
}

}  // namespace engine
