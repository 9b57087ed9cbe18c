// CameraZoom: an alternative two-finger zoom on the main camera. When a finger goes down the view
// centres on the world point between the stored finger positions; while either finger moves, spreading
// them makes the size smaller (closer view). The size stays within [minZoom, maxZoom].
#pragma once
#include <array>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"

namespace game {

class CameraZoom : public Behaviour {
 public:
  // Size change per pixel of spread change per unscaled second.
  float zoomSpeed = 0.5f;
  float minZoom = 1;
  float maxZoom = 5;
  Ref<Camera> mainCamera;
  // Screen positions of the two fingers when they went down.
  std::array<Vec2, 2> lastTouchPositions{};

  void Start() override;
  void Update() override;

  template <class V> void Visit(V& v) {
    v("zoomSpeed", zoomSpeed);
    v("minZoom", minZoom);
    v("maxZoom", maxZoom);
  }
};

}  // namespace game
