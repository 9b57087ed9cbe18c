// HingeJoint2D: lets the bodies turn about a shared anchor, with optional angle limits and motor.
// The joint angle is the connected body's rotation relative to this body's, minus referenceAngle.
#pragma once
#include "platform/physics/joint2d.h"

namespace engine {

class HingeJoint2D final : public AnchoredJoint2D {
 public:
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool u);
  // Degrees; a lower bound above the upper one is swapped.
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D l);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool u);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D m);
  // Degrees and degrees per second; 0 when the joint is not built.
  float jointAngle() const;
  float jointSpeed() const;
  float referenceAngle() const { return referenceAngle_; }
  // Torque the motor applied in the last step (N·m).
  float GetMotorTorque(float timeStep) const;

  template <class V> void Visit(V& v) {
    AnchoredJoint2D::Visit(v);
    v("useLimits", useLimits_);
    v("limits", limits_);
    v("useMotor", useMotor_);
    v("motor", motor_);
  }

 protected:
  void Create(physics::JointBuild& build) override;
  void OnBuilt() override {
    ApplyLimits();
    ApplyMotor();
  }

 private:
  void ApplyLimits() const;
  void ApplyMotor() const;
  bool useLimits_ = false;
  JointAngleLimits2D limits_{0, 359};
  bool useMotor_ = false;
  JointMotor2D motor_;
  float referenceAngle_ = 0;
};

}  // namespace engine
