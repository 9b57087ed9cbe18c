// Joint2D: base of the 2D joints. A joint joins the Rigidbody2D on its own object to connectedBody, or to
// the world when that is missing. It is built lazily before the next step (or when read) and rebuilt when
// a structural field changes. A joint whose reaction exceeds breakForce (N) or breakTorque (N·m) after a
// step is removed, OnJointBreak2D(joint) goes to every component of its object, then it is destroyed.
#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/serial/field_range.h"

namespace engine {

namespace physics {
struct JointData;
struct JointBuild;
class PhysicsWorld;
}  // namespace physics

class Rigidbody2D;

struct JointAngleLimits2D {
  float min = 0, max = 0;  // degrees (hinge) or metres (slider)
  template <class V> void Visit(V& v) {
    v("min", min);
    v("max", max);
  }
};

struct JointMotor2D {
  float motorSpeed = 0;          // degrees/s (hinge, wheel) or m/s (slider)
  float maxMotorTorque = 10000;  // N·m (hinge, wheel) or N (slider)
  template <class V> void Visit(V& v) {
    v("motorSpeed", motorSpeed);
    v("maxMotorTorque", maxMotorTorque, FieldRange::NonNegative());
  }
};

class Joint2D : public Behaviour {
 public:
  ~Joint2D() override;

  Rigidbody2D* attachedRigidbody() const;
  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  // A connected body was set and has been destroyed since.
  bool connectedBodyLost() const { return !(connectedBody_ == Ref<Rigidbody2D>{}) && !connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool e);
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float f);
  float breakTorque() const { return breakTorque_; }
  void SetBreakTorque(float t);
  // Reaction of the last step (N and N·m); zero when not built.
  Vec2 reactionForce() const;
  float reactionTorque() const;
  // Whether the Box2D joint exists (both bodies present, joint enabled).
  bool IsBuilt() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("connectedBody", connectedBody_);
    v("enableCollision", enableCollision_);
    v("breakForce", breakForce_, FieldRange::NonNegative());
    v("breakTorque", breakTorque_, FieldRange::NonNegative());
  }

  // Physics internals.
  physics::JointData* Data() const { return data_.get(); }
  // Builds the Box2D joint now when both bodies exist; returns whether it exists.
  bool EnsureBuilt();
  // Drops the Box2D joint and queues a rebuild (after a structural change).
  void MarkDirty();
  void DestroyJoint();

 protected:
  Joint2D();
  // Creates the Box2D joint between the own body and the connected body or the ground (internal/joint_build.h).
  virtual void Create(physics::JointBuild& build) = 0;
  // Applies the run-time settings (limits, motors, offsets) once the joint exists.
  virtual void OnBuilt() {}
  // Anchors local to an object are scaled by the object's transform (negative scale mirrors them).
  Vec2 OwnLocalToBody(Vec2 anchor) const;
  Vec2 OwnLocalToWorld(Vec2 anchor) const;
  // Connected anchor: local to the connected body's object, or world when connected to the world.
  Vec2 ConnectedToWorld(Vec2 anchor) const;
  Vec2 WorldToConnected(Vec2 world) const;
  Vec2 ConnectedToBody(Vec2 anchor) const;

 private:
  friend class physics::PhysicsWorld;
  Ref<Rigidbody2D> connectedBody_;
  bool enableCollision_ = false;
  float breakForce_ = Mathf::Infinity;
  float breakTorque_ = Mathf::Infinity;
  std::unique_ptr<physics::JointData> data_;
};

// Joints with an anchor on their own body and a connected anchor.
class AnchoredJoint2D : public Joint2D {
 public:
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 a);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  // Turning it off fixes the connected anchor where the bodies stand now.
  void SetAutoConfigureConnectedAnchor(bool a);

  template <class V> void Visit(V& v) {
    Joint2D::Visit(v);
    v("anchor", anchor_);
    v("connectedAnchor", connectedAnchor_);
    v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
  }

 protected:
  // Body-frame anchors for a build; fills connectedAnchor first when it is automatic.
  void ResolveAnchors(Vec2& localA, Vec2& localB);

  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_ = true;
};

}  // namespace engine
