/*
 * Each function returns an empty Tweener for a null target; otherwise it builds a tween linked to
 * its target, so that the tween does not outlive what it moves. The caller may keep the returned
 * handle to stop the motion early.
 */
#include "editing/panel_slide.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween_transform.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/rect_transform.h"

namespace game {

Tweener PanelSlide::SlideX(RectTransform* rect, float x, const AnimationCurve& curve) {
  if (!rect) return {};
  return Tween::AnchorMoveX(rect, x, kSlideSeconds).SetEase(curve).SetUpdate(true).SetLink(rect);
}

Tweener PanelSlide::SlideY(RectTransform* rect, float y, const AnimationCurve& curve) {
  if (!rect) return {};
  return Tween::AnchorMoveY(rect, y, kSlideSeconds).SetEase(curve).SetUpdate(true).SetLink(rect);
}

Tweener PanelSlide::TurnTo(Transform* t, float degrees, const AnimationCurve& curve) {
  if (!t) return {};
  return Tween::LocalRotate(t, degrees, kTurnSeconds).SetEase(curve).SetUpdate(true).SetLink(t->gameObject());
}

}  // namespace game
