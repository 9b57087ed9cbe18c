// The drag state that pulls a semi-transparent preview of the item out of the catalogue: the preview
// follows the pointer over the world, disappears over the user interface and is activated on release.
#pragma once
#include "editing/drag_n_drop_item.h"
#include "platform/core/math.h"

namespace engine {
class Camera;
class EventSystem;
}  // namespace engine

namespace game {

class DragNDropObject;

class DragNDropPreviewItem : public DragNDropItem {
 public:
  explicit DragNDropPreviewItem(DragNDropObject* preview = nullptr) : objectPreview(preview) {}

  void Enter() override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // The live preview, or nullptr.
  DragNDropObject* current() const { return _current.Get(); }

  Ref<DragNDropObject> objectPreview;
  Ref<DragNDropObject> _current;
  Vec3 _objectPosition;
  bool isOverUI = false;
  Ref<Camera> _cam;
  Ref<EventSystem> es;

 private:
  bool PointerOverUI();
};

}  // namespace game
