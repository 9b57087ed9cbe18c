// TargetJoint2D: pulls the anchor (local to this object) toward a world target with a soft spring of
// at most maxForce (N). With autoConfigureTarget the target starts at the anchor.
#pragma once
#include "platform/physics/joint2d.h"

namespace engine {

class TargetJoint2D final : public Joint2D {
 public:
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 a);
  Vec2 target() const { return target_; }
  // World position; wakes the body.
  void SetTarget(Vec2 t);
  bool autoConfigureTarget() const { return autoConfigureTarget_; }
  void SetAutoConfigureTarget(bool a);
  float maxForce() const { return maxForce_; }
  void SetMaxForce(float f);
  float frequency() const { return frequency_; }
  void SetFrequency(float f);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float d);

  template <class V> void Visit(V& v) {
    Joint2D::Visit(v);
    v("anchor", anchor_);
    v("target", target_);
    v("autoConfigureTarget", autoConfigureTarget_);
    v("maxForce", maxForce_, FieldRange::NonNegative());
    v("frequency", frequency_, FieldRange::NonNegative());
    v("dampingRatio", dampingRatio_, FieldRange::NonNegative());
  }

 protected:
  void Create(physics::JointBuild& build) override;

 private:
  void ApplySpring() const;
  Vec2 anchor_;
  Vec2 target_;
  bool autoConfigureTarget_ = true;
  float maxForce_ = 1000;
  float frequency_ = 5;
  float dampingRatio_ = 1;
};

}  // namespace engine
