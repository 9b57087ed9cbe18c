// OrthographicCameraMovement: an alternative mouse pan. While the primary button is held the object
// drifts by the pointer's offset from where it went down (viewport units × panSpeed) every frame.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class OrthographicCameraMovement : public Behaviour {
 public:
  float panSpeed = 1;
  Vec2 mouseOrigin;
  bool isPanning = false;

  void Update() override;

  template <class V> void Visit(V& v) { v("panSpeed", panSpeed); }
};

}  // namespace game
