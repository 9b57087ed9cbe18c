// RectTransform: the layout rectangle of a user-interface object, beside its Transform.
// The RectTransform holds the layout data (anchors, pivot, anchored position, size delta); the layout pass
// writes the resulting pivot position into the Transform's local position, in canvas units, so rotation,
// scale and hierarchy come from the Transform. A root canvas's Transform maps canvas units to screen
// pixels (origin bottom-left, y up), so a UI object's world position is its screen position.
// Moving the Transform directly (a tween, SetParent) is read back into the anchored position.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/serial/visit.h"

namespace engine {

class RectTransform final : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  // Pivot position relative to the anchor reference point, in canvas units.
  Vec2 anchoredPosition() const;
  // Size minus the size spanned by the anchors.
  Vec2 sizeDelta() const { return sizeDelta_; }
  // Lower-left corner relative to the lower-left anchor, upper-right corner relative to the upper-right.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  // Keeps the anchored position, so the rectangle moves around the new pivot.
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in this object's local space (relative to the pivot), in canvas units.
  Rect rect() const;
  Vec2 size() const {
    Rect r = rect();
    return {r.width, r.height};
  }
  // Corners in world (screen pixel) space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vec2 out[4]) const;
  // True when a screen point (pixels, origin bottom-left) falls inside the rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;
  // Screen point to local point (relative to the pivot); false when the transform is degenerate.
  bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;

  // The parent's RectTransform, or nullptr at the top of a user-interface tree.
  RectTransform* parentRect() const;
  // Writes the pivot position into the Transform from the anchors (and this object's children).
  void ApplyLayout();
  // The same, given the parent's rectangle, so a walk down the tree reads each rectangle once.
  void ApplyLayoutWithin(const Rect& parent);
  // The fields were never written to the Transform (new, loaded or copied since): the layout pass will.
  bool NeedsFirstLayout() const { return lastSync_ == ~0u; }

  ~RectTransform() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

  template <class V> void Visit(V& v) {
    PullFromTransform();
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta_);
    // Loaded or copied fields win over the Transform on the next layout pass.
    if constexpr (std::is_same_v<V, JsonReadVisitor> || std::is_same_v<V, CloneApplyVisitor>) AwaitLayout();
  }

 private:
  Vec2 AnchorReference(const Rect& parent) const;
  Rect ParentRect() const;
  Rect RectWithin(const Rect& parent) const;
  void PullFromTransform() const;
  // The Transform holds what the fields say (nothing moved it since the last write).
  bool InSync() const;
  void Changed();
  // Forgets the last write, so the next layout pass writes the fields to the Transform.
  void AwaitLayout();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  mutable Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  mutable uint32_t lastSync_ = ~0u;  // Transform change count after the last write; ~0 = never written
};

}  // namespace engine
