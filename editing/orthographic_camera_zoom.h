// OrthographicCameraZoom: an alternative wheel zoom on the main camera within [minZoom, maxZoom];
// Zoom and ListenInputForZoom add a pinch-and-wheel variant for wide views (sizes 150..900).
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class OrthographicCameraZoom : public Behaviour {
 public:
  float zoomSpeed = 1;
  float minZoom = 1;
  float maxZoom = 20;

  // Size -= zoomSpeed × value, kept within [150, 900]; no effect without a main camera.
  void Zoom(float value);
  // Two or more touches zoom by their spread change (pixels × 0.001), then the wheel by its axis.
  void ListenInputForZoom();

  void Update() override;

  template <class V> void Visit(V& v) {
    v("zoomSpeed", zoomSpeed);
    v("minZoom", minZoom);
    v("maxZoom", maxZoom);
  }
};

}  // namespace game
