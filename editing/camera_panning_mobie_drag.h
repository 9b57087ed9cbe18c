// CameraPanningMobieDrag: an alternative drag-event camera bounded by a mesh renderer's world box.
// Each drag aims against the drag movement and applies CameraPanning's zoom-about-a-point and clamp
// rule at the current size; at an unchanged size that rule keeps the centre where it is, so a drag
// only clamps the view into the box.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/pointer_handlers.h"

namespace game {

class CameraPanningMobieDrag : public Behaviour, public IDragHandler, public IEndDragHandler {
 public:
  Ref<Camera> Cam;
  float Sensitivity = 5;
  Bounds bounds;
  Ref<MeshRenderer> mesh;
  float xValueMin = 0, xValueMax = 0, yValueMin = 0, yValueMax = 0;
  float camHeight = 0, camWidth = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  void Awake() override;
  void OnDrag(PointerEventData& e) override { OnDragCamera(e); }
  void OnEndDrag(PointerEventData&) override {}
  void OnDragCamera(const PointerEventData& e);
  // Sets the size to zoom keeping the world point target at its place on the screen, then clamps.
  void AdjustCameraBounds(Vec2 target, float zoom);

  template <class V> void Visit(V& v) {
    v("Cam", Cam);
    v("Sensitivity", Sensitivity);
    v("mesh", mesh);
  }

 private:
  void RecomputeLimits(float size);
};

}  // namespace game
