// CommonColliderTap: sits on the object of a character's whole-body collider when that is not the
// character's root, and hands the collider's pointer-down to the character (paused selection).
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class CommonColliderTap : public Behaviour {
 public:
  void OnMouseDown() override;

  template <class V> void Visit(V&) {}
};

}  // namespace game
