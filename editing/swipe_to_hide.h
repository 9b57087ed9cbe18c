// SwipeToHide: a popup the user drags away. Each drag moves the popup up by the pointer's screen
// height; letting go slides it up by moveDistance and hides it. Linear tweens in scaled time.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/pointer_handlers.h"

namespace game {

class SwipeToHide : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<GameObject> popup;
  // Seconds.
  float moveDuration = 2;
  float moveDistance = 200;

  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  template <class V> void Visit(V& v) {
    v("popup", popup);
    v("moveDuration", moveDuration);
    v("moveDistance", moveDistance);
  }
};

}  // namespace game
