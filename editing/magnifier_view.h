// MagnifierView: fills the magnifier's lens with an enlarged picture of the world under it. A camera
// of its own, left out of the frame's cameras, draws into a small texture in each frame the lens
// shows; the lens's own layer is not drawn into it, and the picture is cut round to the glass.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"
#include "platform/render/texture_2d.h"

namespace game {

class MagnifierView : public Behaviour {
 public:
  // Enlargement against the main camera.
  float zoom = 2;
  // Radius of the glass in the lens's local units.
  float radius = 0.8f;
  // Side of the drawn picture in pixels.
  int resolution = 128;

  void Awake() override;
  void LateUpdate() override;

  template <class V> void Visit(V& v) {
    v("zoom", zoom);
    v("radius", radius);
    v("resolution", resolution);
  }

 private:
  Ref<Camera> view_;
  std::shared_ptr<Texture2D> picture_;
};

}  // namespace game
