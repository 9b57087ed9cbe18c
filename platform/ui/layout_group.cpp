/*
 * Keeps enabled groups listed with the layout pass and gives concrete groups their shared steps:
 * collect the children, measure them, place them. Measuring can recurse through nested groups,
 * while placing goes through the child's RectTransform setters.
 */
#include "platform/ui/layout_group.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/internal/layout_pass.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// The layout pass is handed a raw pointer, so destruction withdraws it as disabling does.
LayoutGroup::~LayoutGroup() { RemoveLayoutDriver(this); }
void LayoutGroup::OnEnable() { AddLayoutDriver(this); }
void LayoutGroup::OnDisable() { RemoveLayoutDriver(this); }

RectTransform* LayoutGroup::rectTransform() const { return GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    GameObject* g = t->gameObject();
    if (!g->activeSelf()) continue;
    auto* rt = g->GetComponent<RectTransform>();
    auto* le = g->GetComponent<LayoutElement>();
    if (rt && !(le && le->enabled() && le->ignoreLayout)) out.push_back(rt);
  }
  return out;
}

// Starts from the current rect, lets an enabled group or else a graphic replace it, then overrides
// each axis separately: a LayoutElement with width 80 and height -1 changes only the width.
Vec2 LayoutGroup::ChildPreferredSize(const RectTransform* child) {
  GameObject* g = child->gameObject();
  Vec2 size = child->size();
  bool fromContent = false;
  if (auto* group = g->GetComponent<LayoutGroup>(); group && group->enabled()) {
    size = group->PreferredSize();
    fromContent = true;
  }
  if (!fromContent)
    if (auto* graphic = g->GetComponent<Graphic>(); graphic && graphic->enabled()) size = graphic->PreferredSize();
  if (auto* le = g->GetComponent<LayoutElement>(); le && le->enabled()) {
    if (le->preferredWidth >= 0) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0) size.y = le->preferredHeight;
  }
  return size;
}

void LayoutGroup::PlaceChild(RectTransform* child, Vec2 pos, Vec2 size) {
  Vec2 pivot = child->pivot();
  child->SetAnchors({0, 1}, {0, 1});
  child->SetSizeDelta(size);
  // Anchored y grows upwards, hence the negation, and the anchored position locates the pivot, not
  // the corner. With pos (10, 20), size (100, 40) and a centred pivot it is (60, -40).
  child->SetAnchoredPosition({pos.x + size.x * pivot.x, -pos.y - size.y * (1 - pivot.y)});
}

}  // namespace engine
