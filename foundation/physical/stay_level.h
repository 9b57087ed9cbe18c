// Keeps its object level (world rotation 0) at a fixed height above its parent's position, however the
// parent turns: a character's health bar and badges ride above the head without tipping over.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class StayLevel : public Behaviour {
 public:
  // World units above the parent's position, scaled with the parent's size.
  float height = 0.3f;

  // After the frame's physics and logic, just before drawing.
  void LateUpdate() override;

  template <class V> void Visit(V& v) { v("height", height); }
};

}  // namespace game
