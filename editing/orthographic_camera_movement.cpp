/*
 * A press stores the origin, holding moves the object, and a release ends the pan. The origin
 * stays fixed during the hold, so the pointer's offset acts as a speed, like a joystick.
 */
#include "editing/orthographic_camera_movement.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(OrthographicCameraMovement);

void OrthographicCameraMovement::Update() {
  if (Input::GetMouseButtonDown(0)) {
    mouseOrigin = Input::mousePosition();
    isPanning = true;
  }
  Camera* c = Camera::main();
  if (Input::GetMouseButton(0) && isPanning && c) {
    Vec2 mouse = Input::mousePosition();
    // A pointer a tenth of the view to the right with panSpeed 1 adds 0.1 to x in each frame.
    Vec3 offset =
        c->ScreenToViewportPoint({mouse.x, mouse.y, 0}) - c->ScreenToViewportPoint({mouseOrigin.x, mouseOrigin.y, 0});
    transform()->SetPosition(transform()->position() + Vec3{offset.x * panSpeed, offset.y * panSpeed, 0});
  }
  if (Input::GetMouseButtonUp(0)) isPanning = false;
}

}  // namespace game
