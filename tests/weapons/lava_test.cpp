// Water and lava drops of the game's templates in a stepped world: water puts flames out, lava does not;
// a lava drop's flame starts its delay after each pour.
#include "platform/physics/circle_collider2d.h"
#include "tests/support/case_name.h"
#include "tests/weapons/liquids_fixture.h"
#include "weapons/lava.h"

namespace game::test {
namespace {

struct FlameCase {
  const char* name;
  bool water;
  bool putsOut;
};

class LavaFlameCases : public LiquidsTest, public ::testing::WithParamInterface<FlameCase> {};

TEST_P(LavaFlameCases, WaterPutsOutAFlameItFallsOn) {
  const FlameCase& c = GetParam();
  auto* fire = new GameObject("fire");
  fire->tag = "Flame";
  fire->transform()->SetPosition({0.5f, 0});
  auto* area = fire->AddComponent<CircleCollider2D>();
  area->SetRadius(0.3f);
  area->SetIsTrigger(true);
  GameObject* drop = c.water ? pool->GetWater() : pool->GetLava();
  drop->transform()->SetPosition({0.5f, 1.5f});
  drop->SetActive(true);
  Frames(50);

  EXPECT_EQ(fire->activeSelf(), !c.putsOut);
  EXPECT_EQ(drop->activeSelf(), !c.putsOut);
  EXPECT_EQ(Active(pool->impact), c.putsOut ? 1 : 0);
  if (c.putsOut) {
    GameObject* steam = pool->impact.front().Get();
    EXPECT_TRUE(steam->activeSelf());
    EXPECT_EQ(Vec2(steam->transform()->position()), Vec2(0.5f, 0));  // where the flame was
    EXPECT_TRUE(pool->activeWater.empty());
  } else {
    EXPECT_LT(drop->transform()->position().y, 0.5f);  // fell through the flame
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LavaFlameCases,
                         ::testing::Values(FlameCase{"Water", true, true}, FlameCase{"Lava", false, false}),
                         CaseName());

// About half of the lava drops carry a flame; it starts 2 to 4 seconds after the drop is poured, and a
// flame water put out burns again when its drop is poured anew.
TEST_F(LiquidsTest, ALavaFlameStartsItsDelayAfterEachPour) {
  int flaming = 0;
  Lava* burning = nullptr;
  for (const Ref<GameObject>& drop : pool->lava) {
    auto* lava = drop->GetComponent<Lava>();
    float delay = lava->FlameDelay();
    ASSERT_TRUE(delay == 0 || delay == 2 || delay == 3 || delay == 4) << delay;
    if (delay > 0 && ++flaming && !burning) burning = lava;
  }
  EXPECT_GT(flaming, WaterPool::kDropCount / 4);
  EXPECT_LT(flaming, WaterPool::kDropCount * 3 / 4);
  ASSERT_NE(burning, nullptr);
  ParticleSystem* fire = burning->flame.Get();
  EXPECT_GE(fire->main.startLifetime.constant(), 4);
  EXPECT_LE(fire->main.startLifetime.constant(), 9);

  for (int pour = 0; pour < 2; ++pour) {
    burning->transform()->SetPosition({0, 0});
    burning->gameObject()->SetActive(true);
    Frames(static_cast<int>((burning->FlameDelay() - 0.1f) / 0.02f));
    EXPECT_TRUE(fire->gameObject()->activeSelf());
    EXPECT_FALSE(fire->isEmitting());
    Frames(10);
    EXPECT_TRUE(fire->isEmitting());
    fire->gameObject()->SetActive(false);  // put out
    burning->gameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace game::test
