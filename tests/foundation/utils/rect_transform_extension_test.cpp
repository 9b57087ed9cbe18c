/*
 * Checks the conversion that places one rectangle over another when their anchors and pivots
 * differ. The result is applied to the target, the canvases are laid out again, and the two
 * centres are compared in world space. A null source must give a zero vector.
 */
#include "foundation/utils/rect_transform_extension.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

namespace game {
namespace {

class RectTransformExtensionTest : public UiTest {};

Vec2 ScreenCentre(const RectTransform* r) {
  // Corners 0 and 2 are diagonal, so their midpoint is the centre whatever the pivot.
  Vec2 c[4];
  r->GetWorldCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

TEST_F(RectTransformExtensionTest, AnchoredPositionPutsTheTargetOverTheSourceCentre) {
  Canvas* canvas = MakeCanvas();
  RectTransform* from = MakeRect(canvas, "from", {0, 0}, {0, 0}, {300, 200}, {120, 80});
  from->SetPivot({0, 0});  // the centre is not the pivot
  RectTransform* to = MakeRect(canvas, "to", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {400, 300});
  to->SetPivot({0.25f, 0.75f});
  Canvas::ForceUpdateCanvases();

  Vec2 anchored = RectTransformExtension::AnchoredPosRelativeTo(from, to);
  to->SetAnchoredPosition(anchored);
  Canvas::ForceUpdateCanvases();
  Vec2 want = ScreenCentre(from), got = ScreenCentre(to);
  EXPECT_NEAR(got.x, want.x, 0.5f);
  EXPECT_NEAR(got.y, want.y, 0.5f);
  EXPECT_EQ(RectTransformExtension::AnchoredPosRelativeTo(nullptr, to), Vec2{});
}

}  // namespace
}  // namespace game
