/*
 * Lays children out one after another along mainAxis_ and aligns or stretches them across it. The
 * same code serves rows and columns by addressing vector components through an axis index.
 * ChildSize feeds both the measuring in PreferredSize and the placing in SetLayout, which keeps
 * the two consistent.
 */
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "platform/serial/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform* child) const {
  Vec2 size = child->size();
  Vec2 preferred = ChildPreferredSize(child);
  if (childControlWidth) size.x = preferred.x;
  if (childControlHeight) size.y = preferred.y;
  return size;
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  auto children = LayoutChildren();
  // Axes are 0 for x and 1 for y, so this yields the other one.
  int cross = 1 - mainAxis_;
  Vec2 total{};
  for (RectTransform* c : children) {
    Vec2 s = ChildSize(c);
    At(total, mainAxis_) += Get(s, mainAxis_);
    // Lengths add up along the main axis, but across it the largest child decides.
    At(total, cross) = std::max(Get(total, cross), Get(s, cross));
  }
  // The emptiness test also matters because size() is unsigned and 0 - 1 would wrap to a huge
  // count.
  if (!children.empty()) At(total, mainAxis_) += spacing * (children.size() - 1);
  return total + Vec2{static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical())};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  auto children = LayoutChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  int cross = 1 - mainAxis_;
  Vec2 area = rt->size() - Vec2{static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical())};
  Vec2 align = AnchorFractions(childAlignment);
  bool expandMain = mainAxis_ == 0 ? childForceExpandWidth : childForceExpandHeight;
  bool expandCross = mainAxis_ == 0 ? childForceExpandHeight : childForceExpandWidth;
  bool controlMain = mainAxis_ == 0 ? childControlWidth : childControlHeight;
  bool controlCross = mainAxis_ == 0 ? childControlHeight : childControlWidth;

  // Every child is measured before one is placed, since the share of free space depends on their
  // total.
  std::vector<Vec2> sizes;
  float used = 0;
  for (RectTransform* c : children) {
    sizes.push_back(ChildSize(c));
    used += Get(sizes.back(), mainAxis_);
  }
  if (!children.empty()) used += spacing * (children.size() - 1);
  float free = Get(area, mainAxis_) - used;
  float extra = 0, lead = 0;
  // Free space either enlarges the children or shifts the whole run, never both. With 60 free and
  // three children, expansion adds 20 to each; otherwise an alignment of 0.5 moves the start by
  // 30. When the children overflow, lead is 0 and they run on from the leading padding.
  if (expandMain && controlMain && free > 0 && !children.empty()) extra = free / children.size();
  else lead = std::max(0.f, free) * Get(align, mainAxis_);

  Vec2 pos{static_cast<float>(padding.left), static_cast<float>(padding.top)};
  At(pos, mainAxis_) += lead;
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 size = sizes[i];
    At(size, mainAxis_) += extra;
    if (expandCross && controlCross) At(size, cross) = Get(area, cross);
    Vec2 p = pos;
    // A child stretched to the full cross size leaves no difference here, so alignment has no
    // effect on it.
    At(p, cross) += (Get(area, cross) - Get(size, cross)) * Get(align, cross);
    PlaceChild(children[i], p, size);
    // The size already includes extra, so the next child starts after the enlarged one.
    At(pos, mainAxis_) += Get(size, mainAxis_) + spacing;
  }
}

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace engine
