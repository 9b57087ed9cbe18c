/*
 * Builds a Box2D distance joint that acts as a spring or as a rigid rod, depending on the
 * frequency. The settings go into the definition in Create, so each setter marks the joint dirty.
 */
#include "platform/physics/spring_joint2d.h"

#include "platform/physics/internal/joint_build.h"
#include "platform/serial/type_registry.h"

namespace engine {
using namespace physics;

ENGINE_REGISTER_COMPONENT(SpringJoint2D);

void SpringJoint2D::Create(JointBuild& build) {
  Vec2 la, lb;
  ResolveAnchors(la, lb);
  b2DistanceJointDef def = DistanceDef(build, la, lb, distance_, autoConfigureDistance_);
  if (frequency_ > 0) {
    // The open length range leaves the spring alone to hold the distance. Stiffness depends on the
    // masses: 1 Hz between two 1 kg bodies gives about 19.7 N/m.
    def.minLength = 0;
    def.maxLength = FLT_MAX;
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, build.a, build.b);
  } else {
    def.minLength = def.maxLength = def.length;
  }
  build.Make(def);
}

void SpringJoint2D::SetDistance(float d) {
  distance_ = d;
  // Keeps automatic configuration from competing with an explicit length.
  autoConfigureDistance_ = false;
  MarkDirty();
}
void SpringJoint2D::SetAutoConfigureDistance(bool a) {
  autoConfigureDistance_ = a;
  MarkDirty();
}
void SpringJoint2D::SetFrequency(float f) {
  frequency_ = f;
  MarkDirty();
}
void SpringJoint2D::SetDampingRatio(float d) {
  dampingRatio_ = d;
  MarkDirty();
}

}  // namespace engine
