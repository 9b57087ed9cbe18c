/*
 * Turns anchors, pivot, anchored position and size delta into a local position on the Transform,
 * and reads outside moves of the Transform back into the anchored position. The Transform's change
 * count, stored after each write, tells the two directions apart. Setters first pull any outside
 * move, then change their field and lay out the whole subtree at once. Until a first write has
 * happened the fields win, and the object waits for the layout pass.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/internal/layout_pass.h"

namespace engine {
namespace {
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

// The point at the pivot's fraction of the anchor box, in the parent's local space. For a parent
// spanning x -200 to 200, anchors 0 and 1 with pivot 0.5 give 0.
Vec2 RectTransform::AnchorReference(const Rect& parent) const {
  Vec2 lo{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
  Vec2 hi{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
  return lo + Vec2::Scale(hi - lo, pivot_);
}

// A root canvas takes its size from the canvas and ignores its anchors and size delta.
Rect RectTransform::rect() const {
  if (Canvas* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
    Vec2 size = c->CanvasSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  }
  return RectWithin(ParentRect());
}

Rect RectTransform::RectWithin(const Rect& parent) const {
  Vec2 size = Vec2::Scale({parent.width, parent.height}, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Does nothing before the first write, when the Transform does not yet reflect the fields.
// Otherwise a changed count means something else touched the Transform, and its position replaces
// the anchored one.
void RectTransform::PullFromTransform() const {
  if (lastSync_ == ~0u || transform()->ChangeCount() == lastSync_) return;
  Vec3 local = transform()->localPosition();
  anchoredPosition_ = Vec2{local.x, local.y} - AnchorReference(ParentRect());
  lastSync_ = transform()->ChangeCount();
}

bool RectTransform::InSync() const { return lastSync_ != ~0u && transform()->ChangeCount() == lastSync_; }

Vec2 RectTransform::anchoredPosition() const {
  PullFromTransform();
  return anchoredPosition_;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Vec2::Scale(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Vec2::Scale(sizeDelta_, Vec2::one() - pivot_); }

void RectTransform::Changed() { ApplyLayout(); }

// An inactive object is not queued here; OnEnable queues it later because the count stays at the
// never-written mark.
void RectTransform::AwaitLayout() {
  lastSync_ = ~0u;
  if (gameObject() && isActiveAndEnabled()) AwaitFirstLayout(this);
}

RectTransform::~RectTransform() { ForgetFirstLayout(this); }

void RectTransform::OnEnable() {
  if (NeedsFirstLayout()) AwaitFirstLayout(this);
}

void RectTransform::OnDisable() { ForgetFirstLayout(this); }

void RectTransform::OnTransformParentChanged() {
  if (NeedsFirstLayout() && isActiveAndEnabled()) AwaitFirstLayout(this);
}

void RectTransform::SetAnchorMin(Vec2 v) {
  // Must come before the edit: a pull left to ApplyLayoutWithin would measure the outside move
  // against the new anchors.
  PullFromTransform();
  if (v == anchorMin_ && InSync()) return;
  anchorMin_ = v;
  Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  PullFromTransform();
  if (v == anchorMax_ && InSync()) return;
  anchorMax_ = v;
  Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  PullFromTransform();
  if (min == anchorMin_ && max == anchorMax_ && InSync()) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}
void RectTransform::SetPivot(Vec2 v) {
  PullFromTransform();
  if (v == pivot_ && InSync()) return;
  pivot_ = v;
  Changed();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  // Without this, a pending outside move would be pulled during layout and overwrite the new
  // value.
  PullFromTransform();
  if (v == anchoredPosition_ && InSync()) return;
  anchoredPosition_ = v;
  Changed();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  PullFromTransform();
  if (v == sizeDelta_ && InSync()) return;
  sizeDelta_ = v;
  Changed();
}
// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size delta
// 100 and position 0, changing the offset from -50 to -30 gives size delta 80 and position 10, so
// offsetMax stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Vec2::Scale(d, Vec2::one() - pivot_);
  Changed();
}
void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vec2::Scale(d, pivot_);
  Changed();
}
// Subtracts the span the anchors already provide: width 300 under a 400 wide parent with anchors 0
// and 1 stores a size delta of -100.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  PullFromTransform();
  Rect parent = ParentRect();
  Vec2 parentSize{parent.width, parent.height};
  Axis(sizeDelta_, axis) = size - AxisOf(parentSize, axis) * (AxisOf(anchorMax_, axis) - AxisOf(anchorMin_, axis));
  Changed();
}

void RectTransform::ApplyLayout() {
  Canvas* canvas = gameObject()->GetComponent<Canvas>();
  // The empty rectangle is never read for a root canvas, which uses its own rect.
  ApplyLayoutWithin(canvas && canvas->isRootCanvas() ? Rect{} : ParentRect());
}

void RectTransform::ApplyLayoutWithin(const Rect& parent) {
  Rect own;
  if (Canvas* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    own = rect();
  } else {
    PullFromTransform();
    Vec2 p = AnchorReference(parent) + anchoredPosition_;
    Vec3 local = transform()->localPosition();
    // Writes only on a difference, so an unmoved object's Transform is left alone, and z is kept.
    if (local.x != p.x || local.y != p.y) transform()->SetLocalPosition({p.x, p.y, local.z});
    // Recorded after the write; otherwise the next pull would take this write for an outside move.
    lastSync_ = transform()->ChangeCount();
    own = RectWithin(parent);
  }
  for (Transform* child : transform()->children())
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->ApplyLayoutWithin(own);
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Rect r = rect();
  Affine2D m = transform()->localToWorldMatrix();
  out[0] = m.MultiplyPoint({r.xMin(), r.yMin()});
  out[1] = m.MultiplyPoint({r.xMin(), r.yMax()});
  out[2] = m.MultiplyPoint({r.xMax(), r.yMax()});
  out[3] = m.MultiplyPoint({r.xMax(), r.yMin()});
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
  Affine2D m = transform()->localToWorldMatrix();
  // A transform scaled to zero on an axis has no inverse, so no local point exists and
  // ContainsScreenPoint reports a miss.
  if (std::abs(m.Determinant()) < 1e-12f) return false;
  local = m.Inverse().MultiplyPoint(screen);
  return true;
}

// Tests in local space, so rotated and scaled rectangles are hit exactly; points on the edges
// count as inside.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  if (!ScreenPointToLocal(screen, local)) return false;
  Rect r = rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

ENGINE_REGISTER_COMPONENT(RectTransform);

}  // namespace engine
