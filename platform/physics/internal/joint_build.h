// What a joint type needs to create its Box2D joint.
#pragma once
#include <box2d/box2d.h>

#include "platform/physics/joint2d.h"
#include "platform/physics/internal/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace engine::physics {

struct JointBuild {
  b2World& world;
  b2Body* a;  // the joint's own body
  b2Body* b;  // the connected body, or the world's ground body
  bool collideConnected = false;
  b2Joint* joint = nullptr;

  template <class Def> void Make(Def& def, b2Body* bodyA, b2Body* bodyB) {
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.collideConnected = collideConnected;
    joint = world.CreateJoint(&def);
  }
  template <class Def> void Make(Def& def) { Make(def, a, b); }
};

// The built Box2D joint of a component, cast to its type; nullptr when not built.
template <class J> J* BuiltJoint(const Joint2D* j) { return j->Data() ? static_cast<J*>(j->Data()->joint) : nullptr; }

// A distance joint definition between two local anchors; an auto-configured distance is measured now
// and written back to `distance`. The length bounds are left to the caller.
inline b2DistanceJointDef DistanceDef(const JointBuild& build, Vec2 localA, Vec2 localB, float& distance,
                                      bool autoConfigure) {
  b2DistanceJointDef def;
  def.localAnchorA = ToB2(localA);
  def.localAnchorB = ToB2(localB);
  if (autoConfigure)
    distance = b2Distance(build.a->GetWorldPoint(def.localAnchorA), build.b->GetWorldPoint(def.localAnchorB));
  def.length = std::max(distance, b2_linearSlop);
  return def;
}

inline float Rad(float degrees) { return degrees * Mathf::Deg2Rad; }
inline float Deg(float radians) { return radians * Mathf::Rad2Deg; }

}  // namespace engine::physics
