// One way a drag on a catalogue button can go (scroll the grid or pull a preview). The button picks one
// state per touch and forwards its drag callbacks to it. A plain object owned by the button.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_event_data.h"

namespace game {

class DragNDropButton;

class DragNDropItem {
 public:
  virtual ~DragNDropItem() = default;
  // The state was chosen for the current touch.
  virtual void Enter() {}
  virtual void Start(DragNDropButton* button) { DragNDropButton = button; }
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}

  Ref<game::DragNDropButton> DragNDropButton;
};

}  // namespace game
