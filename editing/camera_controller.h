// CameraController: an alternative camera rig. Holding the primary button on a collider tagged
// "Background" drags the view with the mouse axes, one touch drags it with its movement, and the
// wheel changes the orthographic size within [minY, maxY].
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"

namespace game {

class CameraController : public Behaviour {
 public:
  float panSpeed = 20;
  float zoomSpeed = 5;
  float minY = 10;
  float maxY = 80;
  Ref<Camera> cam;

  // Puts the camera's local position at the origin.
  void ResetPosition();

  void Start() override;
  void Update() override;

  template <class V> void Visit(V& v) {
    v("panSpeed", panSpeed);
    v("zoomSpeed", zoomSpeed);
    v("minY", minY);
    v("maxY", maxY);
  }

 private:
  static bool PointerOnBackground();
};

}  // namespace game
