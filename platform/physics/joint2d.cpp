/*
 * Keeps a component's settings and its Box2D joint in step. Structural setters and OnEnable go
 * through MarkDirty, which destroys the joint and queues the component; EnsureBuilt later checks
 * both bodies, lets the subclass fill a JointBuild in Create, then runs OnBuilt. The shared state
 * is data_: its joint pointer is null while nothing is built, and its broken flag blocks any
 * rebuild. Anchors are turned into body frames at build time, so they follow the transforms of
 * that moment.
 */
#include "platform/physics/joint2d.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/internal/joint_build.h"
#include "platform/physics/rigidbody2d.h"

namespace engine {
using namespace physics;

namespace {
// Object-local point → frame of the body whose transform is bodyT.
Vec2 LocalToBody(const Transform* objectT, const Transform* bodyT, Vec2 p) {
  // The way through world space matters even when both transforms are the same, because it leaves
  // the object's scale in the result.
  return BodyFrame(bodyT).Inverse().MultiplyPoint(objectT->TransformPoint(p));
}
}  // namespace

Joint2D::Joint2D() : data_(std::make_unique<JointData>()) {}
Joint2D::~Joint2D() = default;

Rigidbody2D* Joint2D::attachedRigidbody() const {
  auto* rb = gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
  return rb && rb->Data() ? rb : nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = body;
  MarkDirty();
}

void Joint2D::SetEnableCollision(bool e) {
  enableCollision_ = e;
  MarkDirty();
}

void Joint2D::SetBreakForce(float f) {
  breakForce_ = f;
  // Break limits are not structural, so the joint stays and just its watch state changes. It is
  // watched while either limit is finite; an unbuilt joint gets this in EnsureBuilt.
  if (data_->joint) PhysicsWorld::Get().SetBreakable(this, std::isfinite(breakForce_) || std::isfinite(breakTorque_));
}

void Joint2D::SetBreakTorque(float t) {
  breakTorque_ = t;
  if (data_->joint) PhysicsWorld::Get().SetBreakable(this, std::isfinite(breakForce_) || std::isfinite(breakTorque_));
}

Vec2 Joint2D::reactionForce() const {
  // Box2D keeps impulses and wants the inverse step time to turn them into forces: at a step of
  // 0.02 s, an impulse of 0.2 N·s reads as 10 N.
  return data_->joint ? FromB2(data_->joint->GetReactionForce(1.f / Time::fixedDeltaTime)) : Vec2{};
}

float Joint2D::reactionTorque() const {
  return data_->joint ? data_->joint->GetReactionTorque(1.f / Time::fixedDeltaTime) : 0.f;
}

bool Joint2D::IsBuilt() const { return data_->joint != nullptr; }

void Joint2D::OnEnable() { MarkDirty(); }
void Joint2D::OnDisable() { DestroyJoint(); }
void Joint2D::OnDestroy() { DestroyJoint(); }

bool Joint2D::EnsureBuilt() {
  if (data_->joint) return true;
  if (data_->broken || !isActiveAndEnabled() || IsDestroyRequested()) return false;
  Rigidbody2D* own = attachedRigidbody();
  if (!own) return false;
  Rigidbody2D* other = connectedBody_.Get();
  // Get() is null both for a body never set and for a destroyed one. The handle tells them apart;
  // without this test the joint would be tied to the ground instead.
  if (connectedBody_.Handle().index != 0 && !other) return false;  // the connected body was destroyed
  if (other && !other->Data()) return false;                       // connected body inactive
  if (other == own) {
    Log::Warning("joint on '", name(), "' is connected to its own body; ignored");
    return false;
  }
  PhysicsWorld& w = PhysicsWorld::Get();
  JointBuild build{w.World(), own->Data()->body, other ? other->Data()->body : w.Ground(), enableCollision_};
  Create(build);
  if (!build.joint) return false;
  // Leads from the Box2D joint back to this component.
  build.joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  // Stored before OnBuilt, so that settings applied there can reach the joint through Data().
  data_->joint = build.joint;
  OnBuilt();
  w.SetBreakable(this, std::isfinite(breakForce_) || std::isfinite(breakTorque_));
  return true;
}

void Joint2D::MarkDirty() {
  DestroyJoint();
  if (isActiveAndEnabled() && !data_->broken) PhysicsWorld::Get().QueueJoint(this);
}

void Joint2D::DestroyJoint() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // Without a world there is nothing to destroy the joint through, so the pointer is just
  // forgotten.
  if (!w) {
    data_->joint = nullptr;
    return;
  }
  w->SetBreakable(this, false);
  if (data_->joint) w->World().DestroyJoint(data_->joint);
  data_->joint = nullptr;
}

Vec2 Joint2D::OwnLocalToBody(Vec2 anchor) const { return LocalToBody(transform(), transform(), anchor); }
Vec2 Joint2D::OwnLocalToWorld(Vec2 anchor) const { return transform()->TransformPoint(anchor); }

Vec2 Joint2D::ConnectedToWorld(Vec2 anchor) const {
  Rigidbody2D* other = connectedBody_.Get();
  return other ? other->transform()->TransformPoint(anchor) : anchor;
}

Vec2 Joint2D::WorldToConnected(Vec2 world) const {
  Rigidbody2D* other = connectedBody_.Get();
  return other ? other->transform()->InverseTransformPoint(world) : world;
}

Vec2 Joint2D::ConnectedToBody(Vec2 anchor) const {
  Rigidbody2D* other = connectedBody_.Get();
  // Without a connected body the world anchor is passed on unchanged, which relies on the ground
  // body's frame being the world frame.
  return other ? LocalToBody(other->transform(), other->transform(), anchor) : anchor;
}

// ---- anchored joints ----

void AnchoredJoint2D::SetAnchor(Vec2 a) {
  anchor_ = a;
  MarkDirty();
}

void AnchoredJoint2D::SetConnectedAnchor(Vec2 a) {
  connectedAnchor_ = a;
  // Left on, the automatic mode would overwrite the given anchor at the next build.
  autoConfigureConnectedAnchor_ = false;
  MarkDirty();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool a) {
  // Switched off, it keeps the connected anchor that matches the bodies' placement now.
  if (autoConfigureConnectedAnchor_ && !a) connectedAnchor_ = WorldToConnected(OwnLocalToWorld(anchor_));
  autoConfigureConnectedAnchor_ = a;
  MarkDirty();
}

void AnchoredJoint2D::ResolveAnchors(Vec2& localA, Vec2& localB) {
  // The result is written back, so connectedAnchor() shows what was built. With unrotated,
  // unscaled objects at (3,2) and (1,3), anchor (0,1) is (3,3) in the world and (2,0) on the
  // connected body.
  if (autoConfigureConnectedAnchor_) connectedAnchor_ = WorldToConnected(OwnLocalToWorld(anchor_));
  localA = OwnLocalToBody(anchor_);
  localB = ConnectedToBody(connectedAnchor_);
}

}  // namespace engine
