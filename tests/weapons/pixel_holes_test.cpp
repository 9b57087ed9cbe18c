// Pixel holes: bullets hole a paper target's own copy of its texture.
#include <gtest/gtest.h>

#include <string>

#include "foundation/pools/bullet_pool.h"
#include "platform/serial/templates.h"
#include "tests/weapons/weapons_fixture.h"
#include "weapons/sprite_damage.h"

namespace game::test {
namespace {

class PaperTargetTest : public FiringRangeTest {
 protected:
  // The paper target from the props tab, floating at `at`, past its first frame.
  SpriteDamage* Target(Vec2 at) {
    GameObject* g = Instantiate(Templates::Load("Items/Props/PaperTarget"), Vec3(at), 0, nullptr);
    g->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Frames(1);
    return g->GetComponent<SpriteDamage>();
  }
  static int Cleared(const Texture2D& t) {
    int n = 0;
    for (const Color32& c : t.GetPixels32()) n += c.a == 0;
    return n;
  }
};

TEST_F(PaperTargetTest, ABulletClearsTheSquareUnderItsContactAndKeepsTheColour) {
  SpriteDamage* target = Target({3, 0});
  ASSERT_TRUE(target->_texture);
  const auto* shown = target->GetComponent<SpriteRenderer>()->sprite.get();
  EXPECT_EQ(shown->texture, target->_texture);  // it draws its copy
  Color32 before = target->_texture->GetPixel32(60, 80);
  Bullet* b = BulletPool::Current()->GetBullet();
  b->gameObject()->tag = "Bullet";
  b->transform()->SetPosition({0, 0.2f});
  b->Init({1, 0}, 30, 10, new GameObject("weapon"), nullptr, 10);
  Seconds(0.5f);
  // The contact is at the target's left edge 0.2 above its centre: the half of the square beyond the
  // edge is skipped, x from 0 to 24, y 80 + 20 ± 25.
  EXPECT_EQ(Cleared(*target->_texture), SpriteDamage::kHoleSize * SpriteDamage::kHoleSize / 2);
  EXPECT_EQ(target->_texture->GetPixel32(10, 100).a, 0);
  EXPECT_NE(target->_texture->GetPixel32(10, 130).a, 0);
  Color32 kept = target->_texture->GetPixel32(60, 80);
  EXPECT_EQ(kept, before);
}

struct EdgeCase {
  const char* name;
  Texel at;
  int cleared;
};

class PaperTargetEdgeTest : public PaperTargetTest, public ::testing::WithParamInterface<EdgeCase> {};

// Texels beyond the texture are skipped, so the border keeps whatever lies outside the square.
TEST_P(PaperTargetEdgeTest, SquaresOverTheEdgeLeaveTheBorder) {
  SpriteDamage* target = Target({0, 0});
  target->SetPixels(GetParam().at);
  EXPECT_EQ(Cleared(*target->_texture), GetParam().cleared);
  EXPECT_NE(target->_texture->GetPixel32(0, 159).a, 0);
}

INSTANTIATE_TEST_SUITE_P(Squares, PaperTargetEdgeTest,
                         ::testing::Values(EdgeCase{"inside", {60, 80}, 2500}, EdgeCase{"corner", {0, 0}, 625},
                                           EdgeCase{"left_edge", {-10, 80}, 750}, EdgeCase{"outside", {-30, 80}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaperTargetTest, WorldPointsMapToTexelsUnderTheScaledSprite) {
  SpriteDamage* target = Target({1, 1});
  target->transform()->SetLocalScale({2, 2, 1});
  EXPECT_EQ(target->WorldToTexel({1, 1}), (Texel{60, 80}));
  EXPECT_EQ(target->WorldToTexel({1 - 1.2f, 1 - 1.6f}), (Texel{0, 0}));
  EXPECT_EQ(target->WorldToTexel({1.5f, 1}), (Texel{85, 80}));
}

}  // namespace
}  // namespace game::test
