/*
 * Creates, moves and removes the preview during a drag. OnDrag first checks for user interface
 * under the pointer, makes a preview only over the world and destroys it once the pointer is over
 * the interface, so one drag can create several in turn. OnEndDrag activates the live preview, and
 * places nothing if there is none.
 */
#include "editing/drag_n_drop_preview_item.h"

#include "editing/drag_n_drop_button.h"
#include "editing/drag_n_drop_object.h"
#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/serial/templates.h"
#include "platform/ui/event_system.h"

namespace game {

namespace {
// Activate reuses the preview's z, so the placed item gets this depth too.
constexpr float kPreviewDepth = 4;
}

void DragNDropPreviewItem::Enter() {
  if (game::DragNDropButton* b = DragNDropButton.Get()) b->PlayBeginDragSound();
}

bool DragNDropPreviewItem::PointerOverUI() {
  if (!es) es = EventSystem::current();
  EventSystem* system = es.Get();
  if (!system) return false;
  int touches = Input::touchCount();
  // Without touches the mouse position is tested. With touches, one finger over the interface is
  // enough, even if another finger is dragging.
  if (touches == 0) return EventSystem::IsScreenPointOverUI(Input::mousePosition());
  for (int i = 0; i < touches; ++i)
    if (system->IsPointerOverGameObject(Input::GetTouch(i).fingerId)) return true;
  return false;
}

void DragNDropPreviewItem::OnDrag(PointerEventData& e) {
  isOverUI = PointerOverUI();
  game::DragNDropButton* button = DragNDropButton.Get();
  if (!_current && !isOverUI && objectPreview && button) {
    GameObject* copy = Instantiate(objectPreview->gameObject());
    if (copy) {
      Vec3 s = copy->transform()->localScale();
      // A mirrored button gives a mirrored preview: an x scale of 0.8 becomes -0.8, and Activate
      // later reads that sign.
      if (button->transform()->localScale().x <= 0) copy->transform()->SetLocalScale({-s.x, s.y, s.z});
      _current = copy->GetComponent<DragNDropObject>();
    }
  }
  if (DragNDropObject* live = _current.Get()) {
    if (!_cam) _cam = Camera::main();
    if (Camera* cam = _cam.Get()) {
      Vec3 world = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
      _objectPosition = {world.x, world.y, kPreviewDepth};
      live->transform()->SetPosition(_objectPosition);
    }
  }
  if (isOverUI && _current) {
    Destroy(_current->gameObject());
    _current.Reset();
  }
}

void DragNDropPreviewItem::OnEndDrag(PointerEventData&) {
  if (DragNDropObject* live = _current.Get()) live->Activate();
  _current.Reset();
}

}  // namespace game
