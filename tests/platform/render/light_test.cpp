#include "platform/render/light.h"

#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {
Light* MakeLight(Vec2 at, Color color, float range, float intensity, int order = 10) {
  auto* g = new GameObject("light");
  g->transform()->SetPosition(at);
  auto* light = g->AddComponent<Light>();
  light->color = color;
  light->range = range;
  light->intensity = intensity;
  light->sortingOrder = order;
  return light;
}
}  // namespace

// The glow adds its colour over what is drawn before it: most at the centre, less further out, nothing
// past its range; what lies under it keeps its own colour beneath the added light.
TEST_F(RenderTest, ALightAddsAGlowThatFadesToItsRange) {
  Camera* cam = MakeCamera(2);                           // 64 × 48 pixels over 5.3 × 4 units
  MakeSprite({-1.25f, -1.25f}, 2.5f, {0, 0, 200, 255});  // blue below left of the centre
  MakeLight({0, 0}, Color::red(), 1.5f, 2);
  auto pixels = Frame();
  const Color32 centre = PixelAt(pixels, cam, {0.05f, 0.05f}), half = PixelAt(pixels, cam, {0.75f, 0});
  const Color32 past = PixelAt(pixels, cam, {1.8f, 0}), onBlue = PixelAt(pixels, cam, {-0.4f, -0.4f});
  // Intensity 2 adds half the colour at the centre.
  EXPECT_NEAR(centre.r, 128, 12);
  EXPECT_EQ(centre.g, 0);
  EXPECT_GT(half.r, 15);
  EXPECT_LT(half.r, centre.r / 2);
  EXPECT_EQ(past, (Color32{0, 0, 0, 255}));
  EXPECT_GT(onBlue.r, 40);
  EXPECT_EQ(onBlue.b, 200);
}

// The glow's strength: a table of intensities and distances, with the object's scale widening the range.
TEST_F(EngineTest, LightGlowFallsOffWithDistanceAndScalesWithIntensity) {
  Light* light = MakeLight({0, 0}, Color::white(), 4, 1);
  struct Case {
    float intensity, distance, scale, expected;
  };
  const Case cases[] = {
      {1, 0, 1, 0.25f}, {2, 0, 1, 0.5f}, {8, 0, 1, 1}, {1, 2, 1, 0.0625f},
      {1, 4, 1, 0},     {1, 6, 1, 0},    {0, 0, 1, 0}, {1, 4, 2, 0.0625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.intensity << " at " << c.distance << " scale " << c.scale);
    light->intensity = c.intensity;
    light->transform()->SetLocalScale({c.scale, c.scale, 1});
    EXPECT_NEAR(light->GlowAt(c.distance), c.expected, 1e-5f);
    EXPECT_FLOAT_EQ(light->bounds().extents.x, 4 * c.scale);
  }
}
