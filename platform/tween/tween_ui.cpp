/*
 * Builds tweens of rect transform, graphic and canvas group values on the generic To, which reads
 * the start value when the tween begins and writes through the setter on each update. The lambdas
 * hold raw component pointers, so they depend on the link to end the tween with its component.
 */
#include "platform/tween/tween_ui.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine::Tween {

Tweener AnchorMove(RectTransform* r, Vec2 end, float d) {
  return To<Vec2>(
      r, [r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, end, d);
}
Tweener AnchorMoveX(RectTransform* r, float x, float d) {
  return To<float>(
      r, [r] { return r->anchoredPosition().x; },
      [r](float v) {
        // y is read afresh on each update, so AnchorMoveX and AnchorMoveY can run together without
        // undoing each other.
        r->SetAnchoredPosition({v, r->anchoredPosition().y});
      },
      x, d);
}
Tweener AnchorMoveY(RectTransform* r, float y, float d) {
  return To<float>(
      r, [r] { return r->anchoredPosition().y; },
      [r](float v) {
        r->SetAnchoredPosition({r->anchoredPosition().x, v});
      },
      y, d);
}
Tweener Size(RectTransform* r, Vec2 end, float d) {
  return To<Vec2>(
      r, [r] { return r->sizeDelta(); }, [r](Vec2 s) { r->SetSizeDelta(s); }, end, d);
}
Tweener Color(Graphic* g, engine::Color end, float d) {
  return To<engine::Color>(
      g, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, end, d);
}
Tweener Fade(Graphic* g, float alpha, float d) {
  return To<float>(
      g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, d);
}
Tweener Fade(CanvasGroup* g, float alpha, float d) {
  return To<float>(
      g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, d);
}

}  // namespace engine::Tween
