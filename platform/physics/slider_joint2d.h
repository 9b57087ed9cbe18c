// SliderJoint2D: keeps the connected body on a line through the anchor at angle (degrees, in this body's
// frame), without relative rotation; optional translation limits (metres) and motor (m/s, N).
#pragma once
#include "platform/physics/joint2d.h"

namespace engine {

class SliderJoint2D final : public AnchoredJoint2D {
 public:
  float angle() const { return angle_; }
  void SetAngle(float degrees);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool u);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D l);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool u);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D m);
  // Metres and metres per second along the axis; 0 when the joint is not built.
  float jointTranslation() const;
  float jointSpeed() const;

  template <class V> void Visit(V& v) {
    AnchoredJoint2D::Visit(v);
    v("angle", angle_);
    v("useLimits", useLimits_);
    v("limits", limits_);
    v("useMotor", useMotor_);
    v("motor", motor_);
  }

 protected:
  void Create(physics::JointBuild& build) override;
  void OnBuilt() override { Apply(); }

 private:
  void Apply() const;
  float angle_ = 0;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

}  // namespace engine
