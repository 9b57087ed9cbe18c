/*
 * Finds an object's clip rectangle by walking up its ancestors and intersecting the bounds of each
 * enabled mask.
 */
#include "platform/ui/rect_mask_2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace engine {

std::optional<Rect> RectMask2D::ClipRectFor(const GameObject* g) {
  std::optional<Rect> clip;
  // Starts at the parent, so a mask does not clip its own object.
  for (Transform* t = g ? g->transform()->parent() : nullptr; t; t = t->parent()) {
    auto* mask = t->gameObject()->GetComponent<RectMask2D>();
    auto* rt = t->gameObject()->GetComponent<RectTransform>();
    if (!mask || !mask->enabled() || !rt) continue;
    Vec2 c[4];
    rt->GetWorldCorners(c);
    // A rotated mask clips to the upright box around its corners.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    if (clip) {
      x0 = std::max(x0, clip->xMin()), x1 = std::min(x1, clip->xMax());
      y0 = std::max(y0, clip->yMin()), y1 = std::min(y1, clip->yMax());
    }
    // Disjoint masks give an empty rectangle, not nullopt: spans 0 to 100 and 150 to 200 leave
    // width 0 at x 150.
    clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  return clip;
}

ENGINE_REGISTER_COMPONENT(RectMask2D);

}  // namespace engine
