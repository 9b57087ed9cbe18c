#include <gtest/gtest.h>

#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

// Draws canvases through the render module's screen pass on a small headless surface.
class CanvasDrawTest : public UiTest {
 protected:
  static constexpr int kW = 192, kH = 108;  // a tenth of the reference resolution
  void SetUp() override {
    UiTest::SetUp();
    UiScreen::SetSizeOverride({});
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    ASSERT_TRUE(RenderDevice::Init(nullptr, kW, kH));
    RenderSystem::Start();
    canvas = MakeCanvas();
  }
  void TearDown() override {
    UiTest::TearDown();
    RenderDevice::Shutdown();
  }
  Color32 PixelAt(Vec2 screen) {
    Frames(1);
    auto pixels = RenderDevice::ReadPixels(kW, kH);
    int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    return pixels[static_cast<size_t>(y) * kW + x];
  }
  Canvas* canvas = nullptr;
};

TEST_F(CanvasDrawTest, ImagesDrawInSiblingOrderWithGroupAlpha) {
  Image* back = MakeImage(canvas, "back", {}, {800, 600});
  back->color = Color::red();
  Image* front = MakeImage(canvas, "front", {300, 0}, {200, 200});
  front->color = Color::green();
  Color32 centre = PixelAt(Screen({}));
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 50);
  Color32 right = PixelAt(Screen({300, 0}));
  EXPECT_GT(right.g, 200);
  EXPECT_LT(right.r, 50);

  front->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  EXPECT_GT(PixelAt(Screen({300, 0})).r, 200);
}

TEST_F(CanvasDrawTest, SlicedBordersKeepTheirSize) {
  // A 9×9 sprite: a 3-pixel blue border around a white middle.
  auto tex = std::make_shared<Texture2D>(9, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      bool edge = x < 3 || y < 3 || x > 5 || y > 5;
      tex->SetPixel32(x, y, edge ? Color32{0, 0, 255, 255} : Color32{255, 255, 255, 255});
    }
  tex->filterMode = FilterMode::Point;
  tex->Apply();
  Image* img = MakeImage(canvas, "panel", {}, {1000, 600});
  img->sprite = Sprite::Create(tex, {0, 0, 9, 9}, {0.5f, 0.5f}, 100, {3, 3, 3, 3});
  img->type = ImageType::Sliced;
  img->pixelsPerUnitMultiplier = 0.1f;  // borders of 30 canvas units = 3 screen pixels here
  // 100 units in from the edge is past the border (a stretched sprite would still be blue there).
  Color32 inside = PixelAt(Screen({-500 + 100, 0}));
  EXPECT_GT(inside.r, 200);
  EXPECT_GT(inside.b, 200);
  Color32 nearEdge = PixelAt(Screen({-500 + 15, 0}));
  EXPECT_LT(nearEdge.r, 60);
  EXPECT_GT(nearEdge.b, 200);
}

// Each slice is its own rectangle copy; at fractional positions they still meet without a gap or seam.
TEST_F(CanvasDrawTest, SlicesMeetWithoutSeamsAtAnyPosition) {
  auto tex = Texture2D::Solid(9, 9, Color32{255, 255, 255, 255});
  Image* img = MakeImage(canvas, "panel", {}, {777, 433});
  img->sprite = Sprite::Create(tex, {0, 0, 9, 9}, {0.5f, 0.5f}, 100, {3, 3, 3, 3});
  img->type = ImageType::Sliced;
  img->pixelsPerUnitMultiplier = 0.13f;
  for (Vec2 at : {Vec2{0, 0}, Vec2{3.7f, 1.3f}, Vec2{-6.45f, 4.55f}}) {
    SCOPED_TRACE(at.x);
    img->rectTransform()->SetAnchoredPosition(at);
    Frames(1);
    auto pixels = RenderDevice::ReadPixels(kW, kH);
    Vec2 lo = Screen(at - Vec2{777, 433} / 2), hi = Screen(at + Vec2{777, 433} / 2);
    int gaps = 0;
    for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x); ++x)
        if (pixels[static_cast<size_t>(y) * kW + x].r < 250) ++gaps;
    EXPECT_EQ(gaps, 0);
  }
}

TEST_F(CanvasDrawTest, FilledImageDrawsOnlyItsShare) {
  Image* img = MakeImage(canvas, "bar", {}, {1000, 200});
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  img->fillAmount = 0.5f;
  EXPECT_GT(PixelAt(Screen({-250, 0})).r, 200);
  EXPECT_LT(PixelAt(Screen({250, 0})).r, 100);

  img->fillMethod = FillMethod::Radial360;
  img->fillOrigin = 2;  // top, clockwise: the right half fills first
  EXPECT_GT(PixelAt(Screen({250, 0})).r, 200);
  EXPECT_LT(PixelAt(Screen({-250, 0})).r, 100);
}

}  // namespace
