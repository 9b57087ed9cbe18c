// Mirrors the joint limits of an object that starts mirrored (local x scale 0 or below) and rebinds its
// fixed joints.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class HingeJointLimitAutofixBehaviour : public Behaviour {
 public:
  bool IsFlipped() const { return isFlipped_; }
  void Start() override;

  template <class V> void Visit(V&) {}

 private:
  bool isFlipped_ = false;
};

}  // namespace game
