#include "platform/anim/two_bone_ik2d.h"

#include <cmath>

#include "platform/anim/internal/two_bone_solve.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TwoBoneIK2D);

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Turns bone about its position so that the world point child (a point it carries) lies toward wanted.
// The angle is taken in the parent's frame, which keeps mirrored and scaled parents exact.
void TurnToward(Transform* bone, Vec2 child, Vec2 wanted) {
  Vec2 at = bone->position();
  Vec2 from = child - at, to = wanted - at;
  if (Transform* parent = bone->parent()) {
    from = parent->InverseTransformVector(from);
    to = parent->InverseTransformVector(to);
  }
  if (from.SqrMagnitude() < 1e-12f || to.SqrMagnitude() < 1e-12f) return;
  float delta = std::atan2(Vec2::Cross(from, to), Vec2::Dot(from, to)) * Mathf::Rad2Deg;
  if (std::isfinite(delta)) bone->SetLocalRotation(bone->localRotation() + delta);
}
}  // namespace

void TwoBoneIK2D::LateUpdate() { Solve(); }

void TwoBoneIK2D::Solve() {
  Transform* t = target.Get();
  Transform* upper = upperBone.Get();
  Transform* lower = lowerBone.Get();
  Transform* end = effector.Get();
  if (!t || !upper || !lower || !end) return;
  Vec2 goal = t->position(), root = upper->position(), joint = lower->position(), tip = end->position();
  if (!Finite(goal) || !Finite(root) || !Finite(joint) || !Finite(tip)) return;
  float mirror = upper->localToWorldMatrix().Determinant() < 0 ? -1.f : 1.f;
  anim::TwoBonePose pose = anim::SolveTwoBone(root, Vec2::Distance(root, joint), Vec2::Distance(joint, tip), goal,
                                              (flip ? -1.f : 1.f) * mirror, tip - root);
  TurnToward(upper, joint, pose.joint);
  TurnToward(lower, end->position(), pose.tip);
}

}  // namespace engine
