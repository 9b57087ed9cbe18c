/*
 * Computes 2D poses in a parent-child tree from local position, rotation and scale, with z kept
 * apart from the matrices. Local and world matrices are cached and rebuilt on read; WorldMoved
 * marks the world matrices of a subtree dirty. World setters convert their value through the
 * parent's matrix and store it as a local one. Relinking a transform also carries its
 * physicsUsers_ count from the old ancestors to the new ones.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

Affine2D Affine2D::Inverse() const {
  float det = Determinant();
  // A scale of 0 on either axis lands here and gets a default Affine2D instead of a division by
  // zero.
  if (std::abs(det) < 1e-12f) return {};
  float id = 1.f / det;
  Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2D Affine2D::TRS(Vec2 t, float degrees, Vec2 s) {
  float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touched();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touched();
}
void Transform::SetLocalPositionAndRotation(Vec3 p, float degrees) {
  if (p == localPosition_ && degrees == localRotation_) return;
  localPosition_ = p;
  localRotation_ = degrees;
  Touched();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touched();
}

const Affine2D& Transform::LocalMatrix() const {
  if (localDirty_) {
    localMatrix_ = Affine2D::TRS(localPosition_, localRotation_, localScale_);
    localDirty_ = false;
  }
  return localMatrix_;
}

void Transform::WorldMoved() {
  // A dirty transform has only dirty descendants, because reading a child's matrix updates its
  // parents first; the walk can stop here.
  if (worldDirty_) return;
  worldDirty_ = true;
  // Set means that no child was read since the last walk, so the children are still dirty.
  if (childrenDirty_) return;
  childrenDirty_ = true;
  for (Transform* c : children_) c->WorldMoved();
}

void Transform::AddPhysicsUsersAbove(Transform* parent, int delta) {
  if (!delta) return;
  // Starts at the given transform itself, so a count covers the transform and its whole subtree.
  for (Transform* t = parent; t; t = t->parent_) t->physicsUsers_ += delta;
}

void Transform::AddPhysicsUsers(int delta) {
  AddPhysicsUsersAbove(this, delta);
  ++physicsEpoch_;
}

Affine2D Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
    // This child is now clean; without the reset, the parent's next move would skip it and leave
    // its matrix stale.
    if (parent_) parent_->childrenDirty_ = false;
  }
  return worldMatrix_;
}

Vec3 Transform::position() const {
  Affine2D m = localToWorldMatrix();
  float z = localPosition_.z;
  // Depth adds up along the chain, untouched by scale or rotation: local 1 under a parent at 5
  // gives 6.
  for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
  return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  Vec2 local = parent_->worldToLocalMatrix().MultiplyPoint(p);
  float parentZ = parent_->position().z;
  SetLocalPosition({local.x, local.y, p.z - parentZ});
}

float Transform::rotation() const {
  Affine2D m = localToWorldMatrix();
  // Up axis is column 1 = (-sin, cos) * sy.
  return std::atan2(-m.c, m.d) * Mathf::Rad2Deg;
}

void Transform::SetRotation(float degrees) {
  if (!parent_) {
    SetLocalRotation(degrees);
    return;
  }
  float r = degrees * Mathf::Deg2Rad;
  Affine2D pm = parent_->localToWorldMatrix();
  pm.tx = pm.ty = 0;
  // Subtracting angles would fail under uneven scale: for 45 degrees below a parent scaled (2, 1),
  // v is about (-0.35, 0.71), which gives 26.6.
  Vec2 v = pm.Inverse().MultiplyVector({-std::sin(r), std::cos(r)});
  // The local up axis of the child must map to the requested world up axis; a mirrored child's own
  // scale flips its x axis only, so the up axis is unaffected.
  float local = std::atan2(-v.x, v.y) * Mathf::Rad2Deg;
  SetLocalRotation(local);
}

void Transform::SetPositionAndRotation(Vec3 p, float degrees) {
  SetPosition(p);
  SetRotation(degrees);
}

Vec3 Transform::lossyScale() const {
  Affine2D m = localToWorldMatrix();
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  float sy = std::sqrt(m.c * m.c + m.d * m.d);
  // A mirror is reported on x: on a root, local scale (1, -1) reads as (-1, 1) with a rotation of
  // 180.
  if (m.Determinant() < 0) sx = -sx;
  float sz = localScale_.z;
  for (const Transform* p = parent_; p; p = p->parent_) sz *= p->localScale_.z;
  return {sx, sy, sz};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  Vec3 pos = position();
  float rot = rotation();
  Vec3 scale = lossyScale();
  Transform* oldParent = parent_;
  if (parent_) std::erase(parent_->children_, this);
  AddPhysicsUsersAbove(parent_, -physicsUsers_);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  AddPhysicsUsersAbove(parent_, physicsUsers_);
  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent of 2 becomes 3; a parent scale near 0 leaves the value
    // undivided.
    auto div = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : a; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    localDirty_ = true;
    SetPosition(pos);
    SetRotation(rot);
  }
  Touched();
  gameObject()->OnParentChanged();
  if (oldParent) oldParent->gameObject()->OnChildrenChanged();
  if (parent_) parent_->gameObject()->OnChildrenChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject()->RootIndex();
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  std::erase(c, this);
  // The size no longer counts this child, so with three children an index of 9 becomes 2, the last
  // place.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
  parent_->gameObject()->OnChildrenChanged();
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name wins and there is no going back: with two children named a,
    // the path a/b searches only the first.
    for (Transform* c : current->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

void Transform::RemoveChildInternal(Transform* child) {
  std::erase(children_, child);
  if (child->parent_ != this) return;
  AddPhysicsUsersAbove(this, -child->physicsUsers_);
  child->parent_ = nullptr;
  // The local values stay as they are, so the world pose may jump, unlike SetParent with
  // worldPositionStays.
  child->WorldMoved();
  child->gameObject()->RefreshActiveInHierarchy();
  gameObject()->OnChildrenChanged();
}

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop needs its own copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
