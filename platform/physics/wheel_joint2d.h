// WheelJoint2D: the connected body (the wheel) turns freely about the anchor and rides a suspension
// spring along angle (degrees, in this body's frame); optional motor drives the wheel.
#pragma once
#include "platform/physics/joint2d.h"

namespace engine {

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2;  // Hz
  float angle = 90;     // degrees
  template <class V> void Visit(V& v) {
    v("dampingRatio", dampingRatio, FieldRange::NonNegative());
    v("frequency", frequency, FieldRange::NonNegative());
    v("angle", angle);
  }
};

class WheelJoint2D final : public AnchoredJoint2D {
 public:
  JointSuspension2D suspension() const { return suspension_; }
  void SetSuspension(JointSuspension2D s);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool u);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D m);
  float jointTranslation() const;
  float jointLinearSpeed() const;
  // Degrees per second of the wheel relative to this body.
  float jointSpeed() const;
  float jointAngle() const;

  template <class V> void Visit(V& v) {
    AnchoredJoint2D::Visit(v);
    v("suspension", suspension_);
    v("useMotor", useMotor_);
    v("motor", motor_);
  }

 protected:
  void Create(physics::JointBuild& build) override;
  void OnBuilt() override { ApplyMotor(); }

 private:
  void ApplyMotor() const;
  JointSuspension2D suspension_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace engine
