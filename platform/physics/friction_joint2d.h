// FrictionJoint2D: resists relative motion of the bodies with at most maxForce (N) and maxTorque (N·m).
#pragma once
#include "platform/physics/joint2d.h"

namespace engine {

class FrictionJoint2D final : public AnchoredJoint2D {
 public:
  float maxForce() const { return maxForce_; }
  void SetMaxForce(float f);
  float maxTorque() const { return maxTorque_; }
  void SetMaxTorque(float t);

  template <class V> void Visit(V& v) {
    AnchoredJoint2D::Visit(v);
    v("maxForce", maxForce_, FieldRange::NonNegative());
    v("maxTorque", maxTorque_, FieldRange::NonNegative());
  }

 protected:
  void Create(physics::JointBuild& build) override;

 private:
  float maxForce_ = 1;
  float maxTorque_ = 1;
};

}  // namespace engine
