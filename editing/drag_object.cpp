/*
 * Drags objects with the mouse in two ways that share the offset field. Update picks a collider
 * tagged "Hip" and moves its object while the button is held; the OnMouse methods move this
 * component's own object. Both take the offset on the press and add it to the pointer afterwards,
 * so the object keeps its distance from the pointer.
 */
#include "editing/drag_object.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DragObject);

bool DragObject::PointerWorld(Vec2& out) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  Vec2 mouse = Input::mousePosition();
  out = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
  return true;
}

void DragObject::Update() {
  Vec2 pointer;
  if (!PointerWorld(pointer)) return;
  if (Input::GetMouseButtonDown(0)) {
    Collider2D* hit = Physics2D::OverlapPoint(pointer, LayerMask::kAll);
    if (hit && hit->CompareTag("Hip")) {
      selectedObject = hit->gameObject();
      // With the object at x 5 and the pointer at x 4 the offset is 1, so moving the pointer to 6
      // puts the object at 7.
      offset = selectedObject->transform()->position() - Vec3(pointer);
    }
  }
  if (GameObject* dragged = selectedObject.Get()) {
    if (Input::GetMouseButton(0)) {
      Vec3 p = Vec3(pointer) + offset;
      // Only x and y follow the pointer; the object keeps its own z.
      dragged->transform()->SetPosition({p.x, p.y, dragged->transform()->position().z});
    }
    if (Input::GetMouseButtonUp(0)) selectedObject.Reset();
  }
}

void DragObject::OnMouseDown() {
  Vec2 pointer;
  if (!PointerWorld(pointer)) return;
  offset = transform()->position() - Vec3(pointer);
  // Anything under the pointer nudges the object along its own x axis.
  if (Physics2D::OverlapPoint(pointer, LayerMask::kAll))
    transform()->Translate(Vec3(transform()->right() * Time::deltaTime));
}

void DragObject::OnMouseDrag() {
  Vec2 pointer;
  if (!PointerWorld(pointer)) return;
  Vec3 p = Vec3(pointer) + offset;
  transform()->SetPosition({p.x, p.y, transform()->position().z});
}

void DragObject::OnMouseUp() { offset = {}; }

}  // namespace game
