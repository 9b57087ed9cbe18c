/*
 * Checks the arithmetic that ties anchors, pivots and offsets to screen pixels, and the scale
 * factor behind it. Tests fix the screen size, build a canvas and rectangles on it, and compare
 * world corners, which are in screen pixels, with canvas units times the scale. Others move a
 * rectangle through its Transform, hit-test overlapping images, or feed a scaler directly with a
 * screen size.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

struct ScreenCase {
  const char* name;
  Vec2 screen;
  // 0 scales by width and 1 by height: 1280 / 1920 = 2/3, and 768 / 1080 for the squarer screen.
  float match;
  float scale;  // expected canvas scale factor
};

class RectTransformScreens : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 0.01f);
  EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST_P(RectTransformScreens, CornerAndStretchedRectsFollowTheScreen) {
  const ScreenCase& c = GetParam();
  UiScreen::SetSizeOverride(c.screen);
  Canvas* canvas = MakeCanvas(c.match);
  // Stops here on a mismatch, because the expectations below are all computed from c.scale.
  ASSERT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
  // The canvas is measured in its own units: 1280 × 720 at 2/3 is 1920 × 1080 again, while 1024 ×
  // 768 gives 1440 × 1080.
  Vec2 canvasSize = c.screen / c.scale;
  ExpectNear(canvas->CanvasSize(), canvasSize);

  // Top-right corner, pivot at its own top-right, pushed 10 left and 20 down.
  RectTransform* corner = MakeRect(canvas, "corner", {1, 1}, {1, 1}, {-10, -20}, {200, 100});
  corner->SetPivot({1, 1});
  Vec2 w[4];
  corner->GetWorldCorners(w);
  ExpectNear(w[2], c.screen - Vec2{10, 20} * c.scale);
  // The lower-left corner is the margin plus the size away from the screen's corner: 10 + 200 and
  // 20 + 100.
  ExpectNear(w[0], c.screen - Vec2{210, 120} * c.scale);

  // Stretched over the canvas with a margin: the size follows the canvas.
  RectTransform* fill = MakeRect(canvas, "fill", {0, 0}, {1, 1}, {}, {});
  fill->SetOffsetMin({10, 20});
  // Offsets are measured from the anchors with y up, so a margin at the top and right is negative.
  // The size loses 10 + 30 in width and 20 + 40 in height.
  fill->SetOffsetMax({-30, -40});
  ExpectNear(fill->size(), canvasSize - Vec2{40, 60});
  fill->GetWorldCorners(w);
  ExpectNear(w[0], Vec2{10, 20} * c.scale);
  ExpectNear(w[2], c.screen - Vec2{30, 40} * c.scale);
  ExpectNear(fill->offsetMin(), {10, 20});
  ExpectNear(fill->offsetMax(), {-30, -40});

  // A child anchored to the stretched parent's bottom-left, pivot in its centre.
  RectTransform* child = MakeRect(fill, "child", {0, 0}, {0, 0}, {50, 25}, {100, 50});
  child->GetWorldCorners(w);
  // The centre pivot is half the size, 50 and 25, from the parent's corner, so the two lower-left
  // corners coincide.
  ExpectNear(w[0], Vec2{10, 20} * c.scale);
  EXPECT_TRUE(child->ContainsScreenPoint((Vec2{60, 45}) * c.scale));
  // The child spans 10 to 110 in x, so 115 is just past its right edge, while 60, 45 above is its
  // centre.
  EXPECT_FALSE(child->ContainsScreenPoint((Vec2{115, 45}) * c.scale));
}

INSTANTIATE_TEST_SUITE_P(Screens, RectTransformScreens,
                         ::testing::Values(ScreenCase{"Reference", {1920, 1080}, 0, 1},
                                           ScreenCase{"SmallerByWidth", {1280, 720}, 0, 2.f / 3},
                                           ScreenCase{"SquarerByHeight", {1024, 768}, 1, 768.f / 1080}),
                         CaseName());

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, MovingTheTransformUpdatesTheAnchoredPosition) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeRect(canvas, "panel", {0, 1}, {0, 1}, {100, -50}, {200, 100});
  // The pivot (centre) sits 100 right of the canvas's left edge, 50 below its top, relative to the centre.
  Vec3 local = rt->transform()->localPosition();
  EXPECT_NEAR(local.x, -960 + 100, 0.01f);
  EXPECT_NEAR(local.y, 540 - 50, 0.01f);

  Vec3 moved = local + Vec3{30, -10, 0};
  // Writing the Transform must carry over to the anchored position: 100 + 30 = 130 and -50 - 10 =
  // -60.
  rt->transform()->SetLocalPosition(moved);
  EXPECT_NEAR(rt->anchoredPosition().x, 130, 0.01f);
  EXPECT_NEAR(rt->anchoredPosition().y, -60, 0.01f);

  // A new screen size keeps the anchored position and moves the transform.
  UiScreen::SetSizeOverride({3840, 2160});
  // Applies the new size without running a frame. The scale becomes 2, so the pivot lies 260
  // pixels from the left edge.
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(rt->anchoredPosition().x, 130, 0.01f);
  EXPECT_NEAR(rt->transform()->position().x, 130 * 2, 0.05f);
}

TEST_F(RectTransformTest, SiblingOrderDecidesWhichImageIsHit) {
  Canvas* canvas = MakeCanvas();
  Image* back = MakeImage(canvas, "back", {}, {200, 200});
  Image* front = MakeImage(canvas, "front", {}, {200, 200});
  PointerEventData e;
  e.position = Screen({});
  std::vector<RaycastResult> hits;
  EventSystem::current()->RaycastAll(e, hits);
  // Both images cover the point and both are reported, the later sibling first.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.Get(), front->gameObject());

  // No frame runs before the next raycast, so it must see the new order at once.
  front->transform()->SetAsFirstSibling();
  EventSystem::current()->RaycastAll(e, hits);
  EXPECT_EQ(hits[0].gameObject.Get(), back->gameObject());
}

struct ScalerCase {
  const char* name;
  Vec2 screen;
  float match;
  float expected;
};

class CanvasScalerCases : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerCases, MatchesWidthHeightOrBlend) {
  // The scaler stands alone without a canvas, since the screen size is passed in as an argument.
  CanvasScaler s;
  s.matchWidthOrHeight = GetParam().match;
  EXPECT_NEAR(s.ComputeScaleFactor(GetParam().screen), GetParam().expected, 1e-4f);
}

// At half size both ratios are 0.5, so any blend gives 0.5. The wide screen has ratios 1.3333 and
// 1, whose geometric mean is 1.1547.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasScalerCases,
                         ::testing::Values(ScalerCase{"Reference", {1920, 1080}, 0, 1},
                                           ScalerCase{"HalfSizeBlended", {960, 540}, 0.5f, 0.5f},
                                           ScalerCase{"WideMatchWidth", {2560, 1080}, 0, 2560.f / 1920},
                                           ScalerCase{"WideMatchHeight", {2560, 1080}, 1, 1},
                                           // Log-space blend: the geometric mean of the two ratios.
                                           ScalerCase{"WideBlended", {2560, 1080}, 0.5f, 1.1547005f}),
                         CaseName());

TEST_F(RectTransformTest, ReferencePixelsScaleWithTheScreen) {
  UiScreen::SetSizeOverride({960, 540});
  MakeCanvas();
  // 960 / 1920 = 0.5, so 10 reference pixels cover 5 on the screen.
  EXPECT_NEAR(CanvasScaler::ReferencePixelsToScreen(10), 5, 1e-4f);
}

}  // namespace
