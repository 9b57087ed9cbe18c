// DistanceJoint2D: keeps the anchors distance metres apart, or at most that far with maxDistanceOnly.
#pragma once
#include "platform/physics/joint2d.h"

namespace engine {

class DistanceJoint2D final : public AnchoredJoint2D {
 public:
  float distance() const { return distance_; }
  // An explicit distance also switches autoConfigureDistance off; passing true to its setter
  // afterwards switches it on again and leaves the stored value alone.
  void SetDistance(float d);
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool a);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool m);

  // Fields are handed over directly, so a visitor that sets distance, unlike SetDistance, leaves
  // autoConfigureDistance as it was.
  template <class V> void Visit(V& v) {
    AnchoredJoint2D::Visit(v);
    v("distance", distance_, FieldRange::NonNegative());
    v("autoConfigureDistance", autoConfigureDistance_);
    v("maxDistanceOnly", maxDistanceOnly_);
  }

 protected:
  void Create(physics::JointBuild& build) override;

 private:
  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace engine
