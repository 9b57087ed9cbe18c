// RelativeJoint2D: drives the connected body toward linearOffset (metres, this body's frame) and
// angularOffset (degrees) from this body with at most maxForce and maxTorque.
#pragma once
#include "platform/physics/joint2d.h"

namespace engine {

// The fields are the lasting copy of the settings, and the Box2D joint receives them through
// Apply.
class RelativeJoint2D final : public Joint2D {
 public:
  Vec2 linearOffset() const { return linearOffset_; }
  void SetLinearOffset(Vec2 o);
  float angularOffset() const { return angularOffset_; }
  void SetAngularOffset(float degrees);
  bool autoConfigureOffset() const { return autoConfigureOffset_; }
  void SetAutoConfigureOffset(bool a);
  float maxForce() const { return maxForce_; }
  void SetMaxForce(float f);
  float maxTorque() const { return maxTorque_; }
  void SetMaxTorque(float t);
  float correctionScale() const { return correctionScale_; }
  void SetCorrectionScale(float c);

  // The ranges given here match the limits Apply enforces; the setters store their argument
  // unclamped, so a getter can return a value outside them.
  template <class V> void Visit(V& v) {
    Joint2D::Visit(v);
    v("linearOffset", linearOffset_);
    v("angularOffset", angularOffset_);
    v("autoConfigureOffset", autoConfigureOffset_);
    v("maxForce", maxForce_, FieldRange::NonNegative());
    v("maxTorque", maxTorque_, FieldRange::NonNegative());
    v("correctionScale", correctionScale_, FieldRange::Between(0, 1));
  }

 protected:
  void Create(physics::JointBuild& build) override;
  // Create leaves the joint with default limits and offsets, so the settings must be applied once
  // it exists.
  void OnBuilt() override { Apply(); }

 private:
  // Does nothing while there is no built joint; the values wait in the fields.
  void Apply() const;
  Vec2 linearOffset_;
  float angularOffset_ = 0;
  // While true, each build overwrites the two offsets above.
  bool autoConfigureOffset_ = true;
  float maxForce_ = 10000;
  float maxTorque_ = 10000;
  float correctionScale_ = 0.3f;
};

}  // namespace engine
