// FixedJoint2D: welds the bodies at their relative pose; soft when frequency (Hz) is above 0.
#pragma once
#include "platform/physics/joint2d.h"

namespace engine {

class FixedJoint2D final : public AnchoredJoint2D {
 public:
  float frequency() const { return frequency_; }
  void SetFrequency(float f);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float d);
  float referenceAngle() const { return referenceAngle_; }

  template <class V> void Visit(V& v) {
    AnchoredJoint2D::Visit(v);
    v("frequency", frequency_, FieldRange::NonNegative());
    v("dampingRatio", dampingRatio_, FieldRange::NonNegative());
  }

 protected:
  void Create(physics::JointBuild& build) override;

 private:
  float frequency_ = 0;
  float dampingRatio_ = 0;
  float referenceAngle_ = 0;
};

}  // namespace engine
