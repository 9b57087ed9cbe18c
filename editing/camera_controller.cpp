/*
 * Moves and zooms a camera straight from input in Update, with a limit on the size but none on the
 * position.
 */
#include "editing/camera_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraController);

void CameraController::Start() { cam = GetComponent<Camera>(); }

void CameraController::ResetPosition() { transform()->SetLocalPosition({}); }

bool CameraController::PointerOnBackground() {
  Camera* main = Camera::main();
  if (!main) return false;
  Vec2 mouse = Input::mousePosition();
  // The collider found under the pointer must itself carry the tag, so a press on another object
  // does not pan.
  Collider2D* hit = Physics2D::OverlapPoint(Vec2(main->ScreenPointToRay({mouse.x, mouse.y, 0})));
  return hit && hit->gameObject()->CompareTag("Background");
}

void CameraController::Update() {
  Transform* t = transform();
  float k = panSpeed * Time::deltaTime;
  if (Input::GetMouseButton(0) && PointerOnBackground())
    t->SetPosition(t->position() - Vec3{Input::GetAxis("Mouse X") * k, Input::GetAxis("Mouse Y") * k, 0});
  if (Input::touchCount() == 1) {
    Vec2 d = Input::GetTouch(0).deltaPosition;
    // Subtracting moves the camera against the finger, so the scene appears to follow it.
    t->SetPosition(t->position() - Vec3{d.x * k, d.y * k, 0});
  }
  if (Camera* c = cam.Get())
    c->orthographicSize =
        Mathf::Clamp(c->orthographicSize - Input::GetAxis("Mouse ScrollWheel") * zoomSpeed, minY, maxY);
}

}  // namespace game
