// SpringJoint2D: a spring of rest length distance (metres) between the anchors; frequency in Hz
// (0 makes it rigid).
#pragma once
#include "platform/physics/joint2d.h"

namespace engine {

// Holds the settings that Create reads when it builds the joint. The damping ratio counts only
// with a frequency above 0, because the rigid branch ignores it.
class SpringJoint2D final : public AnchoredJoint2D {
 public:
  float distance() const { return distance_; }
  void SetDistance(float d);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool a);
  float frequency() const { return frequency_; }
  void SetFrequency(float f);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float d);

  template <class V> void Visit(V& v) {
    AnchoredJoint2D::Visit(v);
    v("distance", distance_, FieldRange::NonNegative());
    v("autoConfigureDistance", autoConfigureDistance_);
    // Zero has to stay valid here, since it selects the rigid branch.
    v("frequency", frequency_, FieldRange::NonNegative());
    v("dampingRatio", dampingRatio_, FieldRange::NonNegative());
  }

 protected:
  void Create(physics::JointBuild& build) override;

 private:
  float distance_ = 1;
  // Handed to the definition together with distance_; SetDistance clears it.
  bool autoConfigureDistance_ = true;
  float frequency_ = 1;
  // 0 lets the spring go on oscillating; 1 is critical damping.
  float dampingRatio_ = 0;
};

}  // namespace engine
