/*
 * Moves objects by the change in the pointer's world position, not to the pointer. MoveObject and
 * DragMultiple share lastMousePosition, which a press must set before any movement is measured
 * from it.
 */
#include "editing/drag_object_difference.h"

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace game {

Vec2 DragObjectDifference::PointerWorldPosition() {
  Camera* cam = Camera::main();
  if (!cam) return {};
  Vec2 m = Input::mousePosition();
  Vec3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
  return {w.x, w.y};
}

void DragObjectDifference::MoveObject(Transform* transform) {
  if (!transform || Input::touchCount() != 1) return;
  Touch touch = Input::GetTouch(0);
  Vec2 world = PointerWorldPosition();
  if (touch.phase == TouchPhase::Began) {
    lastMousePosition = world;
  } else if (touch.phase == TouchPhase::Moved) {
    // A pointer going from (2, 1) to (2.5, 1) moves the object by (0.5, 0).
    Vec2 d = world - lastMousePosition;
    lastMousePosition = world;
    transform->Translate({d.x, d.y, 0});
  }
}

void DragObjectDifference::DragMultiple(const std::vector<Ref<GameObject>>& gameObjects) {
  Vec2 world = PointerWorldPosition();
  // Makes the difference zero on the frame of the press.
  if (Input::GetMouseButtonDown(0)) lastMousePosition = world;
  if (!Input::GetMouseButton(0)) return;
  Vec2 d = world - lastMousePosition;
  for (const Ref<GameObject>& g : gameObjects) {
    if (!g) {
      Log::Info("gameobject is null");
      continue;
    }
    g->transform()->Translate({d.x, d.y, 0});
  }
  // The next frame measures from here; otherwise the distance since the press would be added again
  // each frame.
  lastMousePosition = world;
}

}  // namespace game
