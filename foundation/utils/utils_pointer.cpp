// Pointer, look-at and follow helpers of Utils.
#include <cmath>

#include "foundation/ui/ui_manager.h"
#include "foundation/utils/utils.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace game {

namespace {
constexpr float kRadToDeg = 57.29578f;

Vec3 MouseWorldPoint(const Camera* camera) {
  Vec2 m = Input::mousePosition();
  return camera->ScreenToWorldPoint({m.x, m.y, 0});
}
}  // namespace

// Without touches, the event system alone decides. With touches, the manager's raycasters are
// tried at the mouse position first, and then the event system is asked about each finger.
bool Utils::MouseOverUI(EventSystem* eventSystem) {
  if (!eventSystem) eventSystem = EventSystem::current();
  int touches = Input::touchCount();
  // A pointer merely hovering does not count: button 0 must be held.
  if (touches == 0) return Input::GetMouseButton(0) && eventSystem && eventSystem->IsPointerOverGameObject(0);
  if (UIManager* ui = UIManager::Instace()) {
    for (const Ref<GraphicRaycaster>& raycaster : ui->GraphicRaycasters()) {
      // The list dates from the manager's Awake, so a raycaster may have gone since.
      if (!raycaster) continue;
      PointerEventData e;
      e.position = Input::mousePosition();
      std::vector<RaycastResult> results;
      raycaster->Raycast(e, results);
      if (!results.empty()) return true;
    }
  }
  // Checked this late because the raycaster test above works without an event system.
  if (!eventSystem) return false;
  for (int i = 0; i < touches; ++i)
    if (eventSystem->IsPointerOverGameObject(Input::GetTouch(i).fingerId)) return true;
  return false;
}

// Unlike MouseOverUI, this ignores touches and buttons and asks the raycasters in
// GraphicRaycaster::All() instead of the manager's list. Their hits gather in one list, so a
// single hit is enough.
bool Utils::IsPointerOverUIObject() {
  EventSystem* es = EventSystem::current();
  if (!es) return false;
  PointerEventData e;
  e.position = Input::mousePosition();
  std::vector<RaycastResult> results;
  for (GraphicRaycaster* r : GraphicRaycaster::All()) r->Raycast(e, results);
  return !results.empty();
}

void Utils::FollowMousePosition(Transform* transform, const Camera* camera) {
  if (!transform || !camera) return;
  Vec3 p = MouseWorldPoint(camera);
  // Depth is fixed at 4, whatever the object's z was.
  transform->SetPosition({p.x, p.y, 4});
}

void Utils::FollowMousePosition(Transform* transform, const Camera* camera, Vec3 offset) {
  if (!transform || !camera) return;
  Vec3 p = MouseWorldPoint(camera);
  // Depth is fixed at 8 here, and offset.z is not used.
  transform->SetPosition({p.x + offset.x, p.y + offset.y, 8});
}

void Utils::LookAtMousePosition(Transform* transform, const Camera* camera) {
  if (!transform || !camera) return;
  LookAt2D(transform, MouseWorldPoint(camera));
}

void Utils::LookAtTargetPosition(Transform* transform, const Transform* target) {
  if (!transform || !target) return;
  LookAt2D(transform, target->position());
}

void Utils::LookAt2D(Transform* transform, Vec2 target) {
  if (!transform) return;
  Vec3 p = transform->position();
  // Only x and y matter; a difference in depth does not affect the angle.
  LookAtDirection2D(transform, {target.x - p.x, target.y - p.y});
}

void Utils::LookAtDirection2D(Transform* transform, Vec2 direction) {
  if (!transform) return;
  // The angle is counted from the positive x axis in degrees: direction (0, 1) gives 90, and a
  // zero direction gives 0.
  transform->SetRotation(std::atan2(direction.y, direction.x) * kRadToDeg);
}

}  // namespace game
