// TransformCurves: keyed local position, rotation (degrees) and scale curves of one transform, sampled
// by the keyed animations. A curve without keys leaves its channel alone.
#pragma once
#include "platform/tween/animation_curve.h"

namespace engine {

class Transform;

struct TransformCurves {
  AnimationCurve positionX, positionY, rotation, scaleX, scaleY;

  // Time of the last key over all curves, in seconds.
  float length() const;
  // Writes the keyed channels at time t (seconds) into the transform's local pose.
  void Sample(Transform* t, float time) const;

  template <class V> void Visit(V& v) {
    v("positionX", positionX);
    v("positionY", positionY);
    v("rotation", rotation);
    v("scaleX", scaleX);
    v("scaleY", scaleY);
  }
};

}  // namespace engine
