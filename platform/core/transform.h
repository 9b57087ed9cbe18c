// Transform: position (metres), rotation (degrees about z) and signed scale, in a parent hierarchy.
// World values are derived from the parent chain on demand; the world matrix is cached until this
// transform or one of its ancestors changes.
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// 2D affine matrix [a c tx; b d ty].
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 MultiplyPoint(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 MultiplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  Affine2D Inverse() const;
  static Affine2D TRS(Vec2 t, float degrees, Vec2 s);
};

class Transform final : public Component {
 public:
  // Local pose relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  // Both at once, counted as one change; no change at all when both already hold.
  void SetLocalPositionAndRotation(Vec3 p, float degrees);

  // World pose.
  Vec3 position() const;
  void SetPosition(Vec3 p);
  // World rotation in degrees; mirrored hierarchies keep the up axis continuous.
  float rotation() const;
  void SetRotation(float degrees);
  // World scale, signed: x is negative when the hierarchy mirrors.
  Vec3 lossyScale() const;
  void SetPositionAndRotation(Vec3 p, float degrees);

  Affine2D localToWorldMatrix() const;
  Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vec2 TransformPoint(Vec2 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vec2 InverseTransformPoint(Vec2 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  // Direction only: rotation, no scale.
  Vec2 TransformDirection(Vec2 d) const { return engine::Rotate(d, rotation()); }
  Vec2 InverseTransformDirection(Vec2 d) const { return engine::Rotate(d, -rotation()); }
  // Rotation and scale.
  Vec2 TransformVector(Vec2 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vec2 InverseTransformVector(Vec2 v) const { return worldToLocalMatrix().MultiplyVector(v); }
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays is true.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return (i >= 0 && i < childCount()) ? children_[i] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  Transform* root() const;
  // True for this transform itself and every descendant of other.
  bool IsChildOf(const Transform* other) const;
  // A descendant by slash-separated path of child names, or nullptr.
  Transform* Find(std::string_view path) const;
  void DetachChildren();
  // Engine internal: unlinks a child without any pose or activation change.
  void RemoveChildInternal(Transform* child);

  // Counts every change of this transform's local pose or parent (used to sync physics).
  uint32_t ChangeCount() const { return changeCount_; }
  // Counts the changes of every transform that has a physics user on it or below it (and of those
  // users): unchanged means no pose the physics reads has moved since it was read.
  static uint64_t PhysicsEpoch() { return physicsEpoch_; }
  // Engine internal: a body or collider starts (+1) or stops (-1) reading this transform's pose.
  void AddPhysicsUsers(int delta);
  // Asks the cache for the pose, change count and parent ahead of a pass over many transforms.
  void PrefetchPose() const { __builtin_prefetch(&localPosition_); }

 private:
  void Touched() {
    ++changeCount_;
    if (physicsUsers_) ++physicsEpoch_;
    localDirty_ = true;
    WorldMoved();
  }
  // Drops the cached world matrix here and below. A dirty transform's descendants are all dirty (a
  // child is only rebuilt after its parent), so the walk stops at the first dirty one, and skips the
  // children when none has been rebuilt since the last walk.
  void WorldMoved();
  // Adds delta to the physics user counts of parent and its ancestors.
  static void AddPhysicsUsersAbove(Transform* parent, int delta);
  inline static uint64_t physicsEpoch_ = 0;
  // The local pose as a matrix, rebuilt only after a change (saves the sine and cosine per read).
  const Affine2D& LocalMatrix() const;
  // What the physics reads and writes for a body every step (pose, change count, dirty flags, parent)
  // comes first, on a cache line of its own; the cached matrices and the children after it.
  alignas(64) Vec3 localPosition_{};
  float localRotation_ = 0;
  uint32_t changeCount_ = 0;
  mutable bool localDirty_ = true;
  mutable bool worldDirty_ = true;
  // Every child is dirty: set by the walk, cleared when a child rebuilds its world matrix.
  mutable bool childrenDirty_ = true;
  // Bodies and colliders reading the pose of this transform or of one below it.
  int32_t physicsUsers_ = 0;
  Transform* parent_ = nullptr;
  Vec3 localScale_{1, 1, 1};
  mutable Affine2D localMatrix_;
  mutable Affine2D worldMatrix_;
  std::vector<Transform*> children_;
};

}  // namespace engine
