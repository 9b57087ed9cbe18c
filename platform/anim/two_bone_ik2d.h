// TwoBoneIK2D: turns a chain of two bones, late in each frame while enabled, so that its effector
// reaches the target. upperBone must be an ancestor of lowerBone and lowerBone of effector; bone
// lengths are measured from their current world positions each frame, so the bones' own axes and
// scales do not matter. Out of reach, the chain points straight at the target. Mirrored parents keep
// the bend on the same side of the chain as seen in its own (mirrored) frame.
#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace engine {

class TwoBoneIK2D : public Behaviour {
 public:
  Ref<Transform> target;     // the point the effector is brought to
  Ref<Transform> upperBone;  // turns about its own position (the shoulder)
  Ref<Transform> lowerBone;  // turns about its own position (the elbow)
  Ref<Transform> effector;   // the end of the chain (the hand)
  bool flip = false;         // bend the other way

  // Solves once now; missing transforms or a non-finite target change nothing.
  void Solve();

  void LateUpdate() override;

  template <class V> void Visit(V& v) {
    v("target", target);
    v("upperBone", upperBone);
    v("lowerBone", lowerBone);
    v("effector", effector);
    v("flip", flip);
  }
};

}  // namespace engine
