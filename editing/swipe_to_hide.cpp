/*
 * Drag events start vertical tweens on the popup, and the end of the drag starts a last one whose
 * completion deactivates it.
 */
#include "editing/swipe_to_hide.h"

#include "platform/serial/type_registry.h"
#include "platform/tween/tween_transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SwipeToHide);

void SwipeToHide::OnDrag(PointerEventData& e) {
  GameObject* p = popup.Get();
  if (!p) return;
  Transform* t = p->transform();
  Tween::MoveY(t, t->position().y + e.position.y, moveDuration).SetEase(Ease::Linear);
}

void SwipeToHide::OnEndDrag(PointerEventData&) {
  GameObject* p = popup.Get();
  if (!p) return;
  Transform* t = p->transform();
  Ref<GameObject> target = p;
  // A twentieth of the drag time: 2 seconds become 0.1. The popup is looked up again on completion
  // because it may be destroyed meanwhile.
  Tween::MoveY(t, t->position().y + moveDistance, moveDuration / 20).SetEase(Ease::Linear).OnComplete([target] {
    if (GameObject* g = target.Get()) g->SetActive(false);
  });
}

}  // namespace game
