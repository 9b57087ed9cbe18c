// The destructible sprite's alpha texture: cuts by circle, texels beyond the edge skipped, one notice
// per cut.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/destructible_sprite.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {
namespace {

class DestructibleSpriteTest : public EngineTest {
 protected:
  // 100 × 100 texels over one unit, centred at the origin; the left half transparent.
  DestructibleSprite* Make() {
    auto texture = Texture2D::Solid(100, 100, {10, 20, 30, 255});
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 50; ++x) texture->SetPixel32(x, y, {10, 20, 30, 0});
    auto* d = (new GameObject("sign"))->AddComponent<DestructibleSprite>();
    d->sprite = Sprite::Create(texture, {0, 0, 100, 100}, {0.5f, 0.5f}, 100);
    Frames(1);
    return d;
  }
  static int Cleared(const Texture2D& t, int fromX) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = fromX; x < t.width(); ++x) n += t.GetPixel32(x, y).a == 0;
    return n;
  }
};

TEST_F(DestructibleSpriteTest, CutsCirclesFromTheAlphaAndTellsAfterEach) {
  DestructibleSprite* d = Make();
  ASSERT_TRUE(d->alphaTexture());
  EXPECT_EQ(d->alphaTexture()->GetPixel32(80, 50), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(d->alphaTexture()->GetPixel32(20, 50).a, 0);
  int notices = 0;
  d->onAlphaChanged.Add([&] { ++notices; });
  d->Cut({0.2f, 0}, 0.1f);  // radius 10 texels around (70, 50)
  EXPECT_EQ(notices, 1);
  EXPECT_NEAR(Cleared(*d->alphaTexture(), 50), 314, 12);
  EXPECT_EQ(d->alphaTexture()->GetPixel32(70, 50).a, 0);
  EXPECT_NE(d->alphaTexture()->GetPixel32(81, 50).a, 0);
  d->Cut({0.5f, 0.5f}, 0.1f);  // a quarter inside the corner, the rest skipped
  EXPECT_EQ(notices, 2);
  EXPECT_NEAR(Cleared(*d->alphaTexture(), 50), 314 + 79, 12);
  EXPECT_NE(d->alphaTexture()->GetPixel32(99, 80).a, 0);
}

}  // namespace
}  // namespace engine::test
