/*
 * Moves a content rectangle under a view in response to drags, the wheel, direct calls and
 * leftover velocity. Each path works out a new anchored position, corrects it with Offset where
 * the movement type asks for that, and hands it to SetContentPosition, which holds locked axes
 * still and raises onValueChanged. OnBeginDrag must record the press point and content start
 * before OnDrag can use them. LateUpdate samples velocity while the drag lasts and spends it after
 * release.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float Max(const Rect& r, int axis) { return axis == 0 ? r.xMax() : r.yMax(); }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// Movement past an edge shrinks the further it goes (elastic views).
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result grows with the pull but stays below viewSize: 100 past the edge of a 200 view gives
  // (1 - 1/1.275) * 200, about 43.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}
}  // namespace

RectTransform* ScrollRect::View() const { return viewport ? viewport.Get() : GetComponent<RectTransform>(); }

bool ScrollRect::Bounds(Rect& contentRect, Rect& viewRect) const {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return false;
  viewRect = view->rect();
  Vec2 corners[4];
  c->GetWorldCorners(corners);
  // Going through world space takes in the content's own scale and rotation; the result is the
  // upright box around its corners in view space.
  Affine2D toView = view->transform()->worldToLocalMatrix();
  Vec2 lo{Mathf::Infinity, Mathf::Infinity}, hi{-Mathf::Infinity, -Mathf::Infinity};
  for (Vec2 p : corners) {
    Vec2 q = toView.MultiplyPoint(p);
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  contentRect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect cr, vr;
  if (!Bounds(cr, vr)) return {};
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Size(cr, axis) - Size(vr, axis);
    float v = Min(vr, axis) - Min(cr, axis);
    // With 200 hidden and the content's low edge 50 below the view's, this gives 0.25. An
    // overstretched view gives values outside 0..1. When nothing is hidden, the division is
    // skipped and the answer is 0 or 1.
    At(out, axis) = hidden > 0.001f ? v / hidden : (Min(vr, axis) > Min(cr, axis) ? 1.f : 0.f);
  }
  return out;
}

void ScrollRect::SetAxis(int axis, float value) {
  Rect cr, vr;
  if (!Bounds(cr, vr)) return;
  float hidden = Size(cr, axis) - Size(vr, axis);
  // Inverse of normalizedPosition: with 200 hidden, 0.25 puts the content's low edge 50 below the
  // view's.
  float target = Min(vr, axis) - value * hidden;
  Vec2 p = content->anchoredPosition();
  At(p, axis) += target - Min(cr, axis);
  SetContentPosition(p);
  // Otherwise inertia would carry the content away from the position just set.
  At(velocity_, axis) = 0;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  // Each axis is applied separately, so listeners may be called twice, first with only x updated.
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) c->SetAnchoredPosition(p);
  Vec2 n = normalizedPosition();
  if (n != prevNormalized_) {
    // Stored before the call, so a listener that moves the content again is compared with the
    // current value.
    prevNormalized_ = n;
    onValueChanged.Invoke(n);
  }
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
  Rect cr, vr;
  Vec2 offset;
  if (movementType == MovementType::Unrestricted || !Bounds(cr, vr)) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float lo = Min(cr, axis) + Get(delta, axis), hi = Max(cr, axis) + Get(delta, axis);
    float vlo = Min(vr, axis), vhi = Max(vr, axis);
    // Content smaller than the view rests at its top (y) or left (x) edge.
    if (hi - lo < vhi - vlo) {
      // The y axis points up, so aligning the top means matching the high edges.
      At(offset, axis) = axis == 0 ? vlo - lo : vhi - hi;
      continue;
    }
    // If the low edge sits 20 inside the view, the offset is -20, which closes the gap.
    if (lo > vlo) At(offset, axis) = vlo - lo;
    else if (hi < vhi) At(offset, axis) = vhi - hi;
  }
  return offset;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = View();
  // From the press point, so the content follows the finger without losing the drag threshold.
  if (!view || !content || !view->ScreenPointToLocal(e.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  // Starting from the current position keeps the first velocity sample free of a jump.
  prevPosition_ = contentStart_;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = View();
  Vec2 local;
  if (!dragging_ || !view || !content || !view->ScreenPointToLocal(e.position, local)) return;
  // Measured from the drag's start, not the last event, so edge corrections do not accumulate.
  Vec2 p = contentStart_ + (local - pointerStart_);
  Vec2 offset = Offset(p - content->anchoredPosition());
  // This lands exactly on the edge; elastic views then give back part of the overshoot, about 43
  // of 100 in a 200 view.
  p += offset;
  if (movementType == MovementType::Elastic) {
    Rect cr, vr;
    if (Bounds(cr, vr))
      for (int axis = 0; axis < 2; ++axis)
        if (Get(offset, axis) != 0) At(p, axis) -= RubberDelta(Get(offset, axis), Size(vr, axis));
  }
  SetContentPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  // Wheel up shows what is above: the content moves down.
  Vec2 delta{e.scrollDelta.x, -e.scrollDelta.y};
  // A one-axis view follows whichever wheel axis moved more, so a sideways wheel also scrolls a
  // vertical list.
  if (vertical && !horizontal) delta = {0, std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y};
  if (horizontal && !vertical) delta = {std::abs(delta.y) > std::abs(delta.x) ? delta.y : delta.x, 0};
  Vec2 p = content->anchoredPosition() + delta * scrollSensitivity;
  // Elastic views may overshoot here; LateUpdate springs them back.
  if (movementType == MovementType::Clamped) p += Offset(p - content->anchoredPosition());
  SetContentPosition(p);
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime;
  if (dt <= 0) return;
  Vec2 p = content->anchoredPosition();
  if (dragging_) {
    // Blending smooths uneven pointer samples: at dt 0.016 the new one weighs 16%.
    if (inertia) velocity_ = Vec2::Lerp(velocity_, (p - prevPosition_) / dt, dt * 10);
    prevPosition_ = p;
    return;
  }
  Vec2 offset = Offset({});
  if (offset == Vec2{} && velocity_ == Vec2{}) return;
  for (int axis = 0; axis < 2; ++axis) {
    float off = Get(offset, axis);
    if (movementType == MovementType::Elastic && off != 0) {
      float v = Get(velocity_, axis);
      float target = Get(p, axis) + off;
      // SmoothDamp updates v as well, so it must be stored back for the next frame.
      At(p, axis) = Mathf::SmoothDamp(Get(p, axis), target, v, elasticity, dt);
      // The spring only creeps towards its target; snapping within half a unit lets the movement
      // end.
      if (std::abs(target - Get(p, axis)) < 0.5f) At(p, axis) = target, v = 0;
      At(velocity_, axis) = v;
    } else if (inertia) {
      // Raising to dt makes the decay independent of frame rate: 0.135 leaves 13.5% of the speed
      // after one second.
      At(velocity_, axis) *= std::pow(decelerationRate, dt);
      if (std::abs(Get(velocity_, axis)) < 1) At(velocity_, axis) = 0;
      At(p, axis) += Get(velocity_, axis) * dt;
    } else {
      At(velocity_, axis) = 0;
    }
  }
  if (movementType == MovementType::Clamped) {
    Vec2 fix = Offset(p - content->anchoredPosition());
    p += fix;
    // An axis stopped by an edge loses its speed, so it does not keep pushing against it.
    if (fix.x != 0) velocity_.x = 0;
    if (fix.y != 0) velocity_.y = 0;
  }
  SetContentPosition(p);
}

ENGINE_REGISTER_COMPONENT(ScrollRect);

}  // namespace engine
