// Pixel holes: bullets hole the props' own copies of their textures (paper target, sand wall, tin sign,
// dirt mound), and the outline colliders follow the holes.
#include <gtest/gtest.h>

#include <string>

#include "weapons/bullet_pool.h"
#include "platform/serial/templates.h"
#include "tests/weapons/weapons_fixture.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "weapons/ground_script.h"
#include "weapons/pixel_collider2d.h"
#include "weapons/player_ignore_collision.h"
#include "weapons/sprite_damage.h"
#include "weapons/surface_damage_manager.h"
#include "weapons/test_destruction.h"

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

TEST_F(PaperTargetTest, ItsOutlineFollowsTheHolesSoTheNextBulletStrikesDeeper) {
  SpriteDamage* target = Target({3, 0});
  auto* outline = target->GetComponent<PolygonCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.2f}), outline);
  for (int shot = 0; shot < 2; ++shot) {
    Bullet* b = BulletPool::Current()->GetBullet();
    b->gameObject()->tag = "Bullet";
    b->transform()->SetPosition({0, 0.2f});
    b->Init({1, 0}, 30, 10, new GameObject("weapon"), nullptr, 10);
    Seconds(0.5f);
    if (shot == 0) {
      EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.2f}), nullptr) << "in the hole";
      EXPECT_EQ(Physics2D::OverlapPoint({2.5f, -0.4f}), outline);
    }
  }
  // The second contact is at the back of the first hole, a quarter of a square in: x 0 to 49.
  EXPECT_EQ(Cleared(*target->_texture), SpriteDamage::kHoleSize * SpriteDamage::kHoleSize);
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

// ---- holes by whatever enters ----

class SandHoleTest : public FiringRangeTest {
 protected:
  // A mask of 256 opaque texels over 2 units at the origin, copied at its first frame.
  TestDestruction* Wall() {
    auto* g = new GameObject("wall");
    g->AddComponent<SpriteMask>()->sprite =
        Sprite::Create(Texture2D::Solid(256, 256, {200, 170, 110, 255}), {0, 0, 256, 256}, {0.5f, 0.5f}, 128);
    auto* wall = g->AddComponent<TestDestruction>();
    Frames(1);
    return wall;
  }
  static CircleCollider2D* Probe(Vec2 at, float diameter) {
    auto* g = new GameObject("probe");
    g->transform()->SetPosition(at);
    auto* c = g->AddComponent<CircleCollider2D>();
    c->SetRadius(diameter / 2);
    return c;
  }
  static bool Clear(const Texture2D& t, int x, int y) { return t.GetPixel32(x, y).a == 0; }
};

TEST_F(SandHoleTest, AHoleIsAsWideInTexelsAsTwiceTheCollider) {
  TestDestruction* wall = Wall();
  ASSERT_TRUE(wall->cloneTexture);
  EXPECT_EQ(wall->World2Pixel({0, 0}), (Texel{128, 128}));
  wall->MakeAHole(Probe({0, 0}, 0.1f));  // 0.1 × 128 = 12.8 texels: radius 13
  const Texture2D& t = *wall->cloneTexture;
  EXPECT_TRUE(Clear(t, 128 + 13, 128) && Clear(t, 128 - 13, 128) && Clear(t, 128, 128 + 13));
  EXPECT_FALSE(Clear(t, 128 + 14, 128) || Clear(t, 128, 128 - 14));
  EXPECT_EQ(wall->spriteMask->sprite, wall->sp);  // the copy and its sprite change in place
  EXPECT_EQ(wall->sp->texture, wall->cloneTexture);
}

// A circle over the left edge clears the edge texels in line with it and nothing along the border.
TEST_F(SandHoleTest, AnEdgeHoleLeavesTheBorder) {
  TestDestruction* wall = Wall();
  wall->MakeAHole(Probe({-1 - 12 / 128.f, 0}, 0.1f));  // centre 12 texels left of the texture
  const Texture2D& t = *wall->cloneTexture;
  EXPECT_TRUE(Clear(t, 0, 128) && Clear(t, 0, 133) && Clear(t, 1, 128));
  EXPECT_FALSE(Clear(t, 0, 128 + 10));
  EXPECT_FALSE(Clear(t, 2, 128));
}

TEST_F(SandHoleTest, ABulletThroughTheSandWallHolesItsMask) {
  GameObject* g = Instantiate(Templates::Load("Items/Props/SandWall"), Vec3{3, 0, 0}, 0, nullptr);
  Frames(1);
  auto* wall = g->GetComponent<TestDestruction>();
  auto covers = [&](Vec2 q) {
    for (const MaskShape& s : wall->spriteMask->WorldShapes()) {
      bool inside = true;
      for (size_t i = 0; i < s.corners.size() && inside; ++i)
        inside = Vec2::Cross(s.corners[(i + 1) % s.corners.size()] - s.corners[i], q - s.corners[i]) >= 0;
      if (inside) return true;
    }
    return false;
  };
  EXPECT_TRUE(covers({3, 0.3f}));
  Bullet* b = BulletPool::Current()->GetBullet();
  b->transform()->SetPosition({1.9f, 0.3f});
  b->Init({1, 0}, 2, 10, new GameObject("weapon"), nullptr, 10);  // slow: it enters at the wall's edge
  Seconds(0.5f);
  EXPECT_FALSE(covers({2.25f, 0.3f}));  // where it entered
  EXPECT_TRUE(covers({3, -0.5f}));
}

// ---- ground holed by bullets ----

TEST_F(SandHoleTest, BulletsHoleTheDirtMoundAndItsOutlineFollows) {
  GameObject* g = Instantiate(Templates::Load("Items/Props/DirtMound"), Vec3{3, 0, 0}, 0, nullptr);
  Frames(1);
  auto* ground = g->GetComponent<GroundScript>();
  ASSERT_TRUE(ground->cloneTexture);
  ASSERT_TRUE(ground->pixelCollider);
  auto* outline = g->GetComponent<PolygonCollider2D>();
  EXPECT_GT(outline->pathCount(), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0.64f}), nullptr) << "the sky above the rolling top";
  EXPECT_EQ(Physics2D::OverlapPoint({2.15f, 0}), outline);
  const std::shared_ptr<Sprite> shown = g->GetComponent<SpriteRenderer>()->sprite;
  EXPECT_EQ(shown->texture, ground->cloneTexture);
  int holes = 0;
  ground->OnMakeHole.Add([&] { ++holes; });
  Bullet* b = BulletPool::Current()->GetBullet();
  b->transform()->SetPosition({0, 0});
  b->Init({1, 0}, 30, 10, new GameObject("weapon"), nullptr, 10);
  Seconds(0.3f);
  EXPECT_EQ(holes, 1);
  // A bullet 0.08 wide makes a hole of radius 8 texels at its centre, just left of the edge.
  EXPECT_TRUE(Clear(*ground->cloneTexture, 0, 65) && Clear(*ground->cloneTexture, 2, 65));
  EXPECT_FALSE(Clear(*ground->cloneTexture, 12, 65));
  EXPECT_EQ(Physics2D::OverlapPoint({2.105f, 0}), nullptr) << "the outline follows the hole";
  EXPECT_EQ(g->GetComponent<SpriteRenderer>()->sprite, shown) << "changed in place";
}

TEST_F(SandHoleTest, EveryHoleMakesTheHierarchysCollidersIgnoreEachOtherAgain) {
  auto* root = new GameObject("mound");
  auto* dirt = new GameObject("dirt");
  dirt->transform()->SetParent(root->transform());
  dirt->AddComponent<SpriteRenderer>()->sprite =
      Sprite::Create(Texture2D::Solid(256, 256, {120, 90, 60, 255}), {0, 0, 256, 256}, {0.5f, 0.5f}, 128);
  dirt->AddComponent<PolygonCollider2D>();
  auto* ground = dirt->AddComponent<GroundScript>();
  CircleCollider2D* stone = Probe({0.5f, 0}, 0.3f);
  stone->transform()->SetParent(root->transform());
  root->AddComponent<PlayerIgnoreCollision>();
  Frames(1);
  auto* dirtCollider = dirt->GetComponent<PolygonCollider2D>();
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(dirtCollider, stone));
  CircleCollider2D* pebble = Probe({-0.5f, 0}, 0.3f);
  pebble->transform()->SetParent(root->transform());
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(dirtCollider, pebble));
  ground->MakeAHole(Probe({0, 0}, 0.1f));
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(dirtCollider, pebble)) << "added since it was enabled";
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(stone, pebble));
  EXPECT_TRUE(Clear(*ground->cloneTexture, 128 + 13, 128));
  EXPECT_FALSE(Clear(*ground->cloneTexture, 128 + 14, 128));
}

// ---- a sign cut by the destructible sprite ----

TEST_F(PaperTargetTest, BulletsCutTheTinSignAndItsMaskFollows) {
  GameObject* g = Instantiate(Templates::Load("Items/Props/TinSign"), Vec3{3, 0, 0}, 0, nullptr);
  g->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Frames(1);
  auto* cutter = g->GetComponent<DestructibleSprite>();
  auto* mask = g->GetComponent<SpriteMask>();
  ASSERT_TRUE(cutter->alphaTexture());
  std::shared_ptr<Sprite> shown;
  for (float y : {0.2f, -0.2f}) {
    Bullet* b = BulletPool::Current()->GetBullet();
    b->gameObject()->tag = "Bullet";
    b->transform()->SetPosition({1, y});
    b->Init({1, 0}, 30, 10, new GameObject("weapon"), nullptr, 10);
    Seconds(0.3f);
    if (!shown) shown = mask->sprite;
  }
  const Texture2D& alpha = *cutter->alphaTexture();
  const Texture2D& masked = *mask->sprite->texture;
  EXPECT_EQ(mask->sprite, shown);  // one sprite, changed in place
  EXPECT_EQ(Cleared(masked), Cleared(alpha));
  EXPECT_GT(Cleared(alpha), 200);
  EXPECT_EQ(alpha.GetPixel32(0, 70).a, 0);  // at the left edge, 0.2 above the centre
  EXPECT_EQ(alpha.GetPixel32(0, 30).a, 0);
  EXPECT_NE(alpha.GetPixel32(70, 50).a, 0);
}

// ---- pixel outlines ----

// A texture of w × h from rows written top row first: '#' opaque, '.' transparent.
std::shared_ptr<Texture2D> Pixels(const std::vector<std::string>& rows) {
  int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)] == '#') t->SetPixel32(x, y, {200, 80, 40, 255});
  return t;
}

TEST(PixelOutlines, AnOpaqueTwoByTwoIsOnePathOfFiveCorners) {
  auto paths = PixelCollider2D::PixelOutlines(*Pixels({"##", "##"}), 0.5f);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], (std::vector<Vec2>{{1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 2}}));
}

TEST(PixelOutlines, AlphaCutoffDecidesWhatIsSolid) {
  auto t = Pixels({"##"});
  t->SetPixel32(1, 0, {0, 0, 0, 128});
  EXPECT_EQ(PixelCollider2D::PixelOutlines(*t, 0.5f)[0].size(), 5u);  // 128/255 reaches 0.5: two pixels
  EXPECT_EQ(PixelCollider2D::PixelOutlines(*t, 1)[0], (std::vector<Vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  t->SetPixel32(1, 0, {0, 0, 0, 1});
  EXPECT_EQ(PixelCollider2D::PixelOutlines(*t, 0)[0].size(), 5u);  // any alpha above 0
}

class PixelColliderTest : public EngineTest {
 protected:
  PolygonCollider2D* Regenerated(std::shared_ptr<Texture2D> texture, Vec2 pivot) {
    auto* g = new GameObject("pixels");
    auto* collider = g->AddComponent<PolygonCollider2D>();
    if (texture)
      g->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(
          texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, pivot, 1);
    else g->AddComponent<SpriteRenderer>();
    g->AddComponent<PixelCollider2D>()->Regenerate();
    return collider;
  }
};

// The ring's outline and its hole: a point in the hole lies outside the collider.
TEST_F(PixelColliderTest, ARingHasAnOutlineAndAHole) {
  PolygonCollider2D* ring = Regenerated(Pixels({"###", "#.#", "###"}), {0, 0});
  EXPECT_EQ(ring->pathCount(), 2);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), ring);
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 1.5f}), ring);
}

TEST_F(PixelColliderTest, PivotLandsOnTheOrigin) {
  PolygonCollider2D* c = Regenerated(Pixels({"##", "##"}), {0.5f, 0.5f});
  EXPECT_EQ(c->GetPath(0), (std::vector<Vec2>{{0, 1}, {-1, 1}, {-1, -1}, {1, -1}, {1, 1}}));
}

TEST_F(PixelColliderTest, NoSpriteLeavesNoPaths) {
  EXPECT_EQ(Regenerated(nullptr, {0, 0})->pathCount(), 0);
  auto* bare = new GameObject("bare");
  bare->AddComponent<PixelCollider2D>()->Regenerate();  // logs and does nothing
}

}  // namespace
}  // namespace game::test
