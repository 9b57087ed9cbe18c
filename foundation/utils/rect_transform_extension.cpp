/*
 * Carries the centre of one rectangle through screen space into the anchored coordinates of
 * another.
 */
#include "foundation/utils/rect_transform_extension.h"

#include "platform/core/transform.h"

namespace game {
namespace {
// Centre relative to the rectangle's own origin: width 100 gives x 0 when xMin is -50, and 50 when
// xMin is 0.
Vec2 CentreOffset(const RectTransform* r) {
  Rect rect = r->rect();
  return {rect.width * 0.5f + rect.xMin(), rect.height * 0.5f + rect.yMin()};
}
}  // namespace

Vec2 RectTransformExtension::AnchoredPosRelativeTo(const RectTransform* from, const RectTransform* to) {
  if (!from || !to) return {};
  // A user-interface object's world position is its screen position.
  Vec2 screen = Vec2(from->transform()->position()) + CentreOffset(from);
  Vec2 local;
  if (!to->ScreenPointToLocal(screen, local)) return to->anchoredPosition();
  // Taking off the offset of to makes its centre, not its origin, land on the point.
  return to->anchoredPosition() + local - CentreOffset(to);
}

}  // namespace game
