// The plain lava pourer takes its drops from the pool: a long press never has more than the pool's lava in
// the world, and clearing and saving reach every drop it poured.
#include "foundation/saving/save_game_struct.h"
#include "tests/weapons/liquids_fixture.h"
#include "weapons/lava_spawner.h"

namespace game::test {
namespace {

TEST_F(LiquidsTest, TheLavaPourerIsBoundedByThePoolAndClearedAndSavedWithIt) {
  auto* pourer = (new GameObject("LavaSpawner"))->AddComponent<LavaSpawner>();
  Frames(1);
  PressAt({0, 2});
  Frames(1, 0.1f);
  EXPECT_NEAR(pool->lavaIndex, 10, 1);  // 100 drops a second
  Frames(250);                          // 5 s
  EXPECT_EQ(pool->activeLava.size(), size_t(WaterPool::kDropCount));
  EXPECT_EQ(Active(pool->lava), WaterPool::kDropCount);

  SaveGameStruct slot;
  slot.keyName = SaveGameStruct::KeyNameFor(7);
  pool->Save(slot);
  EXPECT_EQ(SaveStore::Load(WaterPool::LavaKey(slot), std::vector<Vec2>{}).size(), size_t(WaterPool::kDropCount));
  pool->ClearAll();
  EXPECT_TRUE(pool->activeLava.empty());
  Input::PushMouseButton(0, false, ScreenOf({0, 2}));
  Frames(1);
  EXPECT_GE(pourer->cooldown, 0);
}

}  // namespace
}  // namespace game::test
