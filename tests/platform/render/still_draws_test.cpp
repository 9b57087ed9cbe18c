// A still backdrop is kept as one picture of the target and copied in one blit: the same pixels as its
// draws, and drawn again as it is after any change among them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/render/internal/draw_command.h"
#include "platform/render/internal/still_draws.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// Each case in the test builds its own, and the pointers are not used again once Engine::Reset()
// has ended that case.
struct Backdrop {
  Camera* camera;
  SpriteRenderer *sky, *hill, *tree;
};

class StillDrawsTest : public RenderTest {
 protected:
  static Backdrop Make() {
    Backdrop b;
    b.camera = MakeCamera(1, Color{0.1f, 0.1f, 0.6f, 1});
    b.sky = MakeSprite({0, 0}, 3, {90, 160, 230, 255}, 0);
    b.hill = MakeSprite({-0.4f, -0.5f}, 0.8f, {40, 150, 60, 255}, 1);
    b.tree = MakeSprite({0.5f, 0.1f}, 0.5f, {120, 70, 30, 200}, 2);
    return b;
  }
  // A frame drawn draw by draw: while a benchmark records the draws no picture stands in for them.
  static std::vector<Color32> DirectFrame() {
    // RecordDraws is handed this vector's address, so recording is switched off again below before
    // the vector goes out of scope.
    std::vector<internal::RecordedCopy> ignored;
    internal::RecordDraws(&ignored);
    auto pixels = Frame();
    internal::RecordDraws(nullptr);
    return pixels;
  }
  static int Different(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int count = 0;
    // Runs over a's length, so b must be at least as long. A channel may be off by 3: red 90
    // against 93 is the same pixel, 90 against 94 is a different one. Alpha is not compared.
    for (size_t i = 0; i < a.size(); ++i)
      if (std::abs(a[i].r - b[i].r) > 3 || std::abs(a[i].g - b[i].g) > 3 || std::abs(a[i].b - b[i].b) > 3) ++count;
    return count;
  }
};

TEST_F(StillDrawsTest, StillDrawsAreKeptAsOnePictureAndDrawnAgainOnEveryChange) {
  const struct {
    const char* what;
    std::function<void(Backdrop&)> change;
  } changes[] = {
      {"nothing", [](Backdrop&) {}},
      {"the hill moves",
       [](Backdrop& b) {
         b.hill->transform()->SetPosition({0.2f, -0.3f});
       }},
      {"the tree's colour",
       [](Backdrop& b) {
         b.tree->color = Color{0.9f, 0.1f, 0.1f, 1};
       }},
      {"the hill hidden", [](Backdrop& b) { b.hill->gameObject()->SetActive(false); }},
      {"the sky's pixels",
       [](Backdrop& b) {
         Texture2D& t = *b.sky->sprite->texture;
         // Repaints the left half only. Apply() has to follow, since written pixels do not reach a
         // frame before it.
         for (int y = 0; y < t.height(); ++y)
           for (int x = 0; x < t.width() / 2; ++x) t.SetPixel32(x, y, {250, 250, 0, 255});
         t.Apply();
       }},
      {"the camera moves",
       [](Backdrop& b) {
         b.camera->transform()->SetPosition({0.3f, 0.2f, -10});
       }},
      {"the camera's background shows",
       [](Backdrop& b) {
         b.sky->gameObject()->SetActive(false);
         b.camera->backgroundColor = Color{0.1f, 0.7f, 0.2f, 1};
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    Backdrop b = Make();
    auto direct = DirectFrame();
    // Twelve frames with nothing changing let the draws settle into a picture; the 3 expected
    // below are the sky, the hill and the tree.
    Frames(12);
    EXPECT_EQ(internal::StillDrawCount(), 3);
    EXPECT_EQ(Different(direct, Frame()), 0);
    c.change(b);
    // The changed frame is taken before its direct reference, so it is the very first one after
    // the change, when a stale picture would still show.
    auto changed = Frame();
    EXPECT_EQ(Different(DirectFrame(), changed), 0);
    // Without this the next case would add its three sprites to the old ones, and the count of 3
    // would not hold.
    Engine::Reset();
  }
}

}  // namespace
