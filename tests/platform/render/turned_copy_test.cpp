// Turned sprites reach SDL as kept copies of their bounds: the same pixels SDL's triangles fill, one copy
// however little the sprite wobbles or however many whole pixels it moves, freed once unseen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/render/internal/draw_command.h"
#include "platform/render/internal/ready_copies.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// A 40 × 20 texture in four colours, left to right, with a transparent top row.
std::shared_ptr<Texture2D> Stripes() {
  auto t = std::make_shared<Texture2D>(40, 20);
  const Color32 colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 200}};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) t->SetPixel32(x, y, y == 19 ? Color32{0, 0, 0, 0} : colours[x / 10]);
  t->Apply();
  return t;
}

struct Turn {
  float cx, cy, w, h, degrees;
  bool mirrored = false;
  Color tint = Color::white();
};

// The quad as two triangles in target pixels, split along a diagonal as the sprite batches split it.
internal::DrawCommand Quad(const Texture2D& texture, const Turn& t) {
  internal::DrawCommand cmd;
  cmd.texture = &texture;
  const float a = t.degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
  const float u0 = t.mirrored ? 1.f : 0.f, u1 = 1.f - u0;
  const float corner[4][4] = {{-1, -1, u0, 0}, {1, -1, u1, 0}, {1, 1, u1, 1}, {-1, 1, u0, 1}};
  for (const auto& k : corner) {
    float x = k[0] * t.w / 2, y = k[1] * t.h / 2;
    cmd.vertices.push_back(internal::ToSdl({t.cx + x * c - y * s, t.cy + x * s + y * c}, t.tint, {k[2], 1.f - k[3]}));
  }
  cmd.indices = {0, 1, 2, 2, 3, 0};
  return cmd;
}

class TurnedCopyTest : public RenderTest {
 protected:
  // Pixels of actual matching no pixel of expected at the same place or one away, within 32 a channel: the
  // screenshot tests' rule.
  static int Different(const std::vector<Color32>& expected, const std::vector<Color32>& actual) {
    const int w = kWidth, h = kHeight;
    int count = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        bool matched = false;
        for (int dy = -1; dy <= 1 && !matched; ++dy)
          for (int dx = -1; dx <= 1 && !matched; ++dx) {
            int ex = x + dx, ey = y + dy;
            if (ex < 0 || ey < 0 || ex >= w || ey >= h) continue;
            const Color32 &a = actual[size_t(y * w + x)], &b = expected[size_t(ey * w + ex)];
            matched = std::abs(a.r - b.r) <= 32 && std::abs(a.g - b.g) <= 32 && std::abs(a.b - b.b) <= 32;
          }
        if (!matched) ++count;
      }
    return count;
  }
};

TEST_F(TurnedCopyTest, TurnedQuadsLandOnThePixelsOfTheirTriangles) {
  auto texture = Stripes();
  const Turn turns[] = {
      {32, 24, 40, 20, 10},       {30.3f, 22.7f, 37.5f, 18.2f, 37},
      {32, 24, 40, 20, 95, true}, {31.6f, 24.2f, 36, 16, -62, false, Color{1, 0.5f, 0.5f, 0.8f}},
      {4, 40, 40, 20, 25},  // cut by the target's edges
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.degrees);
    internal::DrawCommand cmd = Quad(*texture, t);
    auto expected = Drawn([&] { Triangles(cmd); });
    const int before = internal::ReadyCopyCount();
    auto actual = Drawn([&] { internal::Execute(cmd); });
    EXPECT_EQ(internal::ReadyCopyCount(), before + 1);  // drawn through a kept copy
    EXPECT_LE(Different(expected, actual), kWidth * kHeight / 500);
  }
}

TEST_F(TurnedCopyTest, TurnedCopiesAreSharedAcrossWobblesAndWholePixelMovesThenFreed) {
  auto texture = Stripes();
  const Turn moves[] = {
      {32, 24, 40, 20, 30}, {32.01f, 23.99f, 40, 20, 30.005f}, {35, 20, 40, 20, 30}, {12, 30, 40.02f, 20, 30}};
  for (const Turn& t : moves) internal::Execute(Quad(*texture, t));
  EXPECT_EQ(internal::ReadyCopyCount(), 1);
  internal::Execute(Quad(*texture, {32, 24, 40, 20, 31}));
  EXPECT_EQ(internal::ReadyCopyCount(), 2);
  for (int i = 0; i < 40; ++i) internal::AgeReadyCopies();
  EXPECT_EQ(internal::ReadyCopyCount(), 0);
}

// A copy larger than the target is not kept: the quad still draws, through SDL's triangles.
TEST_F(TurnedCopyTest, TurnedQuadsTooLargeToKeepStillDraw) {
  auto texture = Stripes();
  internal::DrawCommand cmd = Quad(*texture, {32, 24, 120, 60, 20});
  auto expected = Drawn([&] { Triangles(cmd); });
  auto actual = Drawn([&] { internal::Execute(cmd); });
  EXPECT_EQ(internal::ReadyCopyCount(), 0);
  EXPECT_EQ(Different(expected, actual), 0);
}

}  // namespace
