// Runs of triangles that tile an upright rectangle off whole texels (a backdrop cut at the view's edge)
// reach SDL as kept copies of its own triangles: the same pixels, made once the run stands still.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/render/internal/draw_command.h"
#include "platform/render/internal/ready_copies.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// A 7 × 5 texture, every texel its own colour, the top row as opaque as asked.
std::shared_ptr<Texture2D> Checks(uint8_t topAlpha = 128) {
  auto t = std::make_shared<Texture2D>(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      t->SetPixel32(
          x, y,
          Color32{uint8_t(x * 36), uint8_t(y * 60), uint8_t((x + y) % 2 * 200), uint8_t(y == 4 ? topAlpha : 255)});
  t->Apply();
  return t;
}

struct TiledRun {
  float x0, y0, x1, y1;  // target pixels
  Color tint = Color::white();
  std::optional<SDL_Rect> clip;
};

// The rectangle as a fan of three triangles around a point on its left edge, as clipping a quad's
// diagonal leaves it: that point sits between texels.
internal::DrawCommand Fan(const Texture2D& texture, const TiledRun& r) {
  internal::DrawCommand cmd;
  cmd.texture = &texture;
  const float ym = r.y0 + (r.y1 - r.y0) * 0.37f;
  const float corner[5][2] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, ym}};
  for (const auto& p : corner) {
    Vec2 uv{(p[0] - r.x0) / (r.x1 - r.x0), 1.f - (p[1] - r.y0) / (r.y1 - r.y0)};
    cmd.vertices.push_back(internal::ToSdl({p[0], p[1]}, r.tint, uv));
  }
  cmd.indices = {4, 0, 1, 4, 1, 2, 4, 2, 3};
  cmd.clip = r.clip;
  return cmd;
}

class RunCopyTest : public RenderTest {
 protected:
  // The command as a frame draws it: over a clear that waits for the first draw (what was there before
  // shows only where the clear was wrongly skipped).
  static std::vector<Color32> Framed(const internal::DrawCommand& cmd) {
    SDL_Renderer* r = RenderDevice::Sdl();
    SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
    SDL_RenderClear(r);
    internal::ClearBeforeNextDraw({20, 30, 40, 255});
    internal::Execute(cmd);
    internal::FinishPendingClear();
    return RenderDevice::ReadPixels(kWidth, kHeight);
  }
  // Pixels that differ by more than blending's rounding.
  static int Different(const std::vector<Color32>& expected, const std::vector<Color32>& actual) {
    int count = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      const Color32 &a = actual[i], &b = expected[i];
      if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++count;
    }
    return count;
  }
};

TEST_F(RunCopyTest, StillRunsAreKeptAndLandOnThePixelsOfTheirTriangles) {
  auto texture = Checks(), opaque = Checks(255);
  const struct {
    const char* what;
    TiledRun run;
    bool opaque = false;  // copied straight, over a clear it hides
  } cases[] = {
      {"inside the target", {5.5f, 3.25f, 50.75f, 41.6f}},
      {"cut by the left and top edges", {-9.25f, -6.5f, 40.2f, 30.8f}},
      {"cut by a clip starting inside it", {6.6f, 4.3f, 58.1f, 44.7f, Color::white(), SDL_Rect{20, 13, 30, 25}}},
      {"tinted and faded", {3.3f, 2.2f, 60.6f, 45.4f, Color{1, 0.6f, 0.3f, 0.7f}}},
      {"opaque, over the whole target", {-3.5f, -2.5f, 70.2f, 51.3f}, true},
      {"opaque, inside the target", {5.5f, 3.25f, 50.75f, 41.6f}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    internal::DrawCommand cmd = Fan(c.opaque ? *opaque : *texture, c.run);
    auto expected = Drawn([&] { Triangles(cmd); });
    const int before = internal::ReadyCopyCount();
    // The first frame draws the triangles themselves; the next one, still, keeps their copy.
    EXPECT_EQ(Different(expected, Framed(cmd)), 0);
    EXPECT_EQ(internal::ReadyCopyCount(), before);
    internal::AgeReadyCopies();
    EXPECT_EQ(Different(expected, Framed(cmd)), 0);
    EXPECT_EQ(internal::ReadyCopyCount(), before + 1);
    internal::AgeReadyCopies();
  }
}

TEST_F(RunCopyTest, MovingRunsStayTrianglesAndStillRunsAreFreedOnceUnseen) {
  auto texture = Checks();
  for (int frame = 0; frame < 5; ++frame) {
    internal::Execute(Fan(*texture, {5.5f + frame * 0.3f, 3.25f, 50.75f, 41.6f}));
    internal::AgeReadyCopies();
  }
  EXPECT_EQ(internal::ReadyCopyCount(), 0);
  for (int frame = 0; frame < 2; ++frame) {
    internal::Execute(Fan(*texture, {5.5f, 3.25f, 50.75f, 41.6f}));
    internal::AgeReadyCopies();
  }
  EXPECT_EQ(internal::ReadyCopyCount(), 1);
  for (int i = 0; i < 40; ++i) internal::AgeReadyCopies();
  EXPECT_EQ(internal::ReadyCopyCount(), 0);
}

}  // namespace
