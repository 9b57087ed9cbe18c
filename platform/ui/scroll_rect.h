// ScrollRect: a scroll view. Dragging moves its content inside the viewport; the normalised position runs
// 0 (left / bottom) to 1 (right / top) over the part of the content that does not fit. Elastic views
// spring back past the edges, clamped views stop there; inertia keeps a released drag moving (unscaled
// time).
#pragma once
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/core/component.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  // The visible area; the scroll rect's own rectangle when not set.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  Event<Vec2> onValueChanged;

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;

  template <class V> void Visit(V& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
  }

 private:
  RectTransform* View() const;
  // Content and view rectangles in the view's local space.
  bool Bounds(Rect& contentRect, Rect& viewRect) const;
  // How far the content must move to fit the view after moving by delta.
  Vec2 Offset(Vec2 delta) const;
  void SetAxis(int axis, float value);
  void SetContentPosition(Vec2 p);

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 velocity_;
  Vec2 prevPosition_;
  Vec2 prevNormalized_{-1, -1};
};

}  // namespace engine
