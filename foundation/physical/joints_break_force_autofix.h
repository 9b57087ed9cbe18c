// Scales the break force and torque of every joint on the object and its active children by the
// object's local x scale.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class JointsBreakForceAutofix : public Behaviour {
 public:
  void FixJoints();

  template <class V> void Visit(V&) {}
};

}  // namespace game
