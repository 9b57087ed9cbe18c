// Building blocks stepped in a real world without gravity: the loss of typed damage and the
// break-up, with and without the throw of the debris, and its break sound.
#include <memory>

#include "foundation/audio/sfx_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/resource.h"
#include "tests/support/engine_fixture.h"
#include "vehicles/block_entity.h"

namespace game {
namespace {

class BlockEntityTest : public EngineTest {
 protected:
  // Builds a block at (4, 2) with a hidden debris holder 0.2 to its right and two pieces 0.3
  // either side of the holder. In the world the pieces stand at x = 3.9 and 4.5, one on each side
  // of the block's centre.
  void SetUp() override {
    Physics2D::SetGravity({0, 0});
    auto* g = new GameObject("Block");
    g->transform()->SetPosition({4, 2});
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    block = g->AddComponent<BlockEntity>();
    auto* holder = new GameObject("Debris");
    holder->transform()->SetParent(g->transform(), false);
    holder->transform()->SetLocalPosition({0.2f, 0, 0});
    for (float x : {-0.3f, 0.3f}) {
      auto* piece = new GameObject("Piece");
      piece->transform()->SetParent(holder->transform(), false);
      piece->transform()->SetLocalPosition({x, 0, 0});
      pieces.push_back(piece->AddComponent<Rigidbody2D>());
      piece->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    }
    // The debris stays inactive until a break releases it.
    holder->SetActive(false);
    block->destroyedObjects = holder->transform();
    auto* sfx = (new GameObject("SFX"))->AddComponent<SFXManager>();
    sound = (new GameObject("Source3d"))->AddComponent<AudioSource>();
    sfx->Source3d = sound;
    block->onBreakSounds = {Resources::Load<AudioClip>("Sounds/Hit1")};
    // Lets the new components start before a test uses them.
    Frames(1);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Gravity is global, so the zero set for these tests must not reach later ones.
    Physics2D::SetGravity({0, -9.81f});
    Resources::ClearCache();
  }
  BlockEntity* block = nullptr;
  std::vector<Rigidbody2D*> pieces;
  AudioSource* sound = nullptr;
};

TEST_F(BlockEntityTest, TypedDamageLosesTheResistedPartOnceLikeEveryEntity) {
  const struct {
    DamageType type;
    int resistance;
    float health;
  } cases[] = {{DamageType::Laser, 100, 100},
               {DamageType::Laser, 0, 90},
               {DamageType::Bullet, 50, 95},
               {DamageType::Explosion, 100, 100},
               {DamageType::Fire, 40, 94}};
  // A hit of 10 loses the resisted percentage: at 50 it costs 5 and leaves 95, at 40 it costs 6
  // and leaves 94. Applying the resistance twice would leave 97.5 in the first case.
  for (const auto& c : cases) {
    block->health = 100;
    block->laserResistence = block->bulletResistence = block->explosionResistence = block->fireResistence =
        c.resistance;
    block->TakeDamage(c.type, 10);
    EXPECT_FLOAT_EQ(block->health, c.health) << static_cast<int>(c.type) << " at " << c.resistance;
  }
  EXPECT_FALSE(block->destroyed);
  EXPECT_FLOAT_EQ(block->maxHealth, 100);
}

TEST_F(BlockEntityTest, AnExplosionThatEmptiesHealthThrowsTheDebrisOutFromTheCentre) {
  // Ref can still be asked IsAlive after its object is destroyed, where a raw pointer would
  // dangle.
  Ref<GameObject> object = block->gameObject();
  Ref<Transform> holder = block->destroyedObjects;
  block->health = 15;  // without resistance each blast of 10 costs 10: the second one breaks it
  block->TakeDamage(DamageType::Explosion, 10);
  ASSERT_FALSE(block->destroyed);
  block->TakeDamage(DamageType::Explosion, 10);
  EXPECT_TRUE(block->destroyed);
  EXPECT_FALSE(object->activeSelf()) << "gone from view at once";
  EXPECT_EQ(holder->parent(), nullptr);
  EXPECT_TRUE(holder->gameObject()->activeSelf());
  // Had the local offset been kept, x would be 4.2.
  EXPECT_EQ(holder->position(), Vec3(4, 2, 0)) << "the holder's offset is reset";
  EXPECT_EQ(sound->transform()->position(), Vec3(4, 2, 0)) << "the break sound at the block";
  Frames(1);
  // The first piece lies left of the centre and the second right of it, so an outward throw gives
  // their velocities opposite signs.
  EXPECT_LT(pieces[0]->velocity().x, -1);
  EXPECT_GT(pieces[1]->velocity().x, 1);
  // The block is inactive but still exists here, so it can be called. Breaking it again must not
  // disturb the removal times checked below; after the next five frames the pointer must not be
  // used.
  block->Destroy(1000);
  block->Destroy();
  Frames(5);
  EXPECT_FALSE(object.IsAlive());
  EXPECT_TRUE(holder.IsAlive());
  // In total 1 + 5 + 345 = 351 frames of 0.02 s, or 7.02 s, just past the debris' lifetime.
  Frames(345);
  EXPECT_FALSE(holder.IsAlive()) << "the debris lasts 7 s";
}

TEST_F(BlockEntityTest, ABreakWithoutForceDropsTheDebrisWhereItStandsAndStaysInViewForATenth) {
  Ref<GameObject> object = block->gameObject();
  Ref<Transform> holder = block->destroyedObjects;
  // Puts the source away from the block, so finding it at (4, 2) later shows that the break moved
  // it.
  sound->transform()->SetPosition({0, 0});
  // Breaks the block through its event instead of by damage, so no blast force comes into play.
  block->onDie.Invoke();
  EXPECT_TRUE(block->destroyed);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_NEAR(holder->position().x, 4.2f, 1e-5f) << "keeps its offset";
  EXPECT_EQ(sound->transform()->position(), Vec3(4, 2, 0));
  Frames(2);
  for (Rigidbody2D* piece : pieces) EXPECT_EQ(piece->velocity(), Vec2{});
  // Six frames in all make 0.12 s, just over the tenth of a second.
  Frames(4);
  EXPECT_FALSE(object.IsAlive());
}

}  // namespace
}  // namespace game
