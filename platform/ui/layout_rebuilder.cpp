/*
 * Brings the root's rectangles up to date from their anchors, then walks down through active
 * objects, sizing and arranging each before its children. The walk does not continue below a child
 * that has no RectTransform.
 */
#include "platform/ui/layout_rebuilder.h"

#include "platform/core/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
void Rebuild(RectTransform* rt) {
  GameObject* g = rt->gameObject();
  if (!g->activeInHierarchy()) return;
  // The fitter goes first because the group places children inside the rectangle that the fitter
  // may have resized.
  if (auto* fitter = g->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->SetLayout();
  if (auto* group = g->GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
  for (Transform* child : g->transform()->children())
    if (auto* c = child->gameObject()->GetComponent<RectTransform>()) Rebuild(c);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  root->ApplyLayout();
  Rebuild(root);
}

}  // namespace engine
