// The liquid pool with the game's drop templates: round robin past the pool's size, and the per-slot store
// of the drops in the world, written to a real save file and read back into a stepped world.
#include <algorithm>
#include <functional>

#include "foundation/saving/save_game_struct.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/storage/save_store.h"
#include "tests/support/case_name.h"
#include "tests/weapons/liquids_fixture.h"
#include "weapons/lava.h"
#include "weapons/ruberoid.h"

namespace game::test {
namespace {

SaveGameStruct Slot(int index) {
  SaveGameStruct slot;
  slot.index = index;
  slot.keyName = SaveGameStruct::KeyNameFor(index);
  return slot;
}

std::vector<Vec2> PositionsOf(const std::vector<Ref<Transform>>& list) {
  std::vector<Vec2> out;
  for (const Ref<Transform>& t : list) out.emplace_back(t->position());
  return out;
}

class WaterPoolStoreTest : public LiquidsTest {
 protected:
  // A drop placed and switched on, as the pourers do.
  static GameObject* Pour(GameObject* drop, Vec2 at, float depth = 0) {
    drop->transform()->SetPosition({at.x, at.y, depth});
    drop->SetActive(true);
    return drop;
  }
  // A ruberoid drop set on the ground, as the pourer's ground rule does.
  GameObject* SetOnGround(Vec2 at) {
    GameObject* drop = pool->GetRuberoid();
    pool->AddRuberoidToActive(drop);
    Pour(drop, at, DropSpawner::kPouredDepth);
    Ruberoid::SetInPlace(drop);
    drop->transform()->SetParent(ground->transform());
    return drop;
  }
};

TEST_F(WaterPoolStoreTest, PouringPastThePoolMovesTheOldestDrop) {
  GameObject* first = Pour(pool->GetWater(), {-5, 2});
  for (int i = 1; i < WaterPool::kDropCount; ++i) Pour(pool->GetWater(), {-5 + i * 0.02f, 2});
  ASSERT_EQ(pool->activeWater.size(), size_t(WaterPool::kDropCount));
  EXPECT_EQ(pool->index, 0);

  EXPECT_EQ(Pour(pool->GetWater(), {6, 3}), first);
  EXPECT_EQ(pool->index, 1);
  EXPECT_EQ(Vec2(first->transform()->position()), Vec2(6, 3));
  EXPECT_EQ(pool->activeWater.size(), size_t(WaterPool::kDropCount));
  EXPECT_EQ(std::count(pool->activeWater.begin(), pool->activeWater.end(), Ref<Transform>(first->transform())), 1);
}

// What a slot holds when it is saved, and what loading it into a cleared world gives back.
struct StoreCase {
  const char* name;
  int water, lava, ruberoid;
  bool saved;                                         // Save ran (else the slot has no liquid keys)
  std::function<void(const SaveGameStruct&)> tamper;  // damage done to the file after saving
  int loadedWater;
};

class WaterPoolStoreCases : public WaterPoolStoreTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(WaterPoolStoreCases, SavesTheDropsInTheWorldAndLoadsThemBack) {
  const StoreCase& c = GetParam();
  const SaveGameStruct slot = Slot(3);
  for (int i = 0; i < c.water; ++i) Pour(pool->GetWater(), {-3.f + i, 2});
  for (int i = 0; i < c.lava; ++i) Pour(pool->GetLava(), {-3.f + i, 4}, DropSpawner::kPouredDepth);
  for (int i = 0; i < c.ruberoid; ++i) SetOnGround({-3.f + i * 0.5f, -0.9f});
  Frames(1);
  const std::vector<Vec2> lava = PositionsOf(pool->activeLava), water = PositionsOf(pool->activeWater),
                          ruberoid = PositionsOf(pool->activeRuberoid);
  if (c.saved) pool->Save(slot);
  EXPECT_EQ(SaveStore::KeyExists(WaterPool::WaterKey(slot)), c.saved);
  EXPECT_EQ(SaveStore::KeyExists(WaterPool::RuberoidKey(slot)), c.saved);
  if (c.tamper) c.tamper(slot);

  pool->ClearAll();
  ASSERT_TRUE(pool->activeWater.empty() && pool->activeLava.empty() && pool->activeRuberoid.empty());
  SaveStore::ClearCache();  // read the file again
  LogCapture log;
  pool->Load(slot);

  EXPECT_EQ(PositionsOf(pool->activeLava), lava);
  EXPECT_EQ(pool->activeWater.size(), size_t(c.loadedWater));
  if (c.loadedWater == c.water) {
    EXPECT_EQ(PositionsOf(pool->activeWater), water);
  }
  EXPECT_EQ(PositionsOf(pool->activeRuberoid), ruberoid);
  EXPECT_EQ(Active(pool->water) + Active(pool->lava) + Active(pool->ruberoid), c.loadedWater + c.lava + c.ruberoid);
  EXPECT_EQ(log.lines.empty(), !c.tamper);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaterPoolStoreCases,
    ::testing::Values(StoreCase{"NoLiquidKeys", 0, 0, 0, false, nullptr, 0},
                      StoreCase{"EmptyLists", 0, 0, 0, true, nullptr, 0},
                      StoreCase{"FullLists", 4, 3, 5, true, nullptr, 4},
                      StoreCase{"ForeignWaterValue", 4, 3, 5, true,
                                [](const SaveGameStruct& s) { SaveStore::Save(WaterPool::WaterKey(s), "puddle"); }, 0}),
    CaseName());

// A drop comes back at depth 0 with its pool's scale, gravity scale 3 and its collider on, and falls.
struct LoadedDropCase {
  const char* name;
  std::vector<Ref<GameObject>> WaterPool::*drops;
  std::string (*key)(const SaveGameStruct&);
  float scale;
};

class LoadedDropCases : public WaterPoolStoreTest, public ::testing::WithParamInterface<LoadedDropCase> {};

TEST_P(LoadedDropCases, StandsAtDepthZeroWithItsPoolScaleAndGravity) {
  const LoadedDropCase& c = GetParam();
  const SaveGameStruct slot = Slot(1);
  SaveStore::Save(c.key(slot), std::vector<Vec2>{{1, 2}});
  // The drop the load will take, left as no pouring would leave it.
  GameObject* drop = (pool->*c.drops).front().Get();
  drop->transform()->SetLocalScale({2, 2, 1});
  drop->GetComponent<Lava>()->rb->SetGravityScale(0.1f);
  drop->GetComponent<Lava>()->col->SetEnabled(false);

  pool->Load(slot);
  ASSERT_TRUE(drop->activeSelf());
  EXPECT_EQ(drop->transform()->position(), Vec3(1, 2, 0));
  EXPECT_EQ(drop->transform()->localScale(), Vec3(c.scale, c.scale, 0));
  auto* lava = drop->GetComponent<Lava>();
  EXPECT_FLOAT_EQ(lava->rb->gravityScale(), Lava::kGravityScale);
  EXPECT_TRUE(lava->col->enabled());
  Frames(10);
  EXPECT_LT(drop->transform()->position().y, 1.8f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadedDropCases,
    ::testing::Values(LoadedDropCase{"Water", &WaterPool::water, &WaterPool::WaterKey, WaterPool::kWaterScale},
                      LoadedDropCase{"Lava", &WaterPool::lava, &WaterPool::LavaKey, WaterPool::kLavaScale}),
    CaseName());

// A ruberoid drop goes with the block it stuck to; the pool puts a fresh copy in its place, and a load
// that reaches that place sets the copy on its saved spot as a fixed collider.
TEST_F(WaterPoolStoreTest, ADestroyedRuberoidDropIsReplacedAndTheLoadUsesTheCopy) {
  const SaveGameStruct slot = Slot(2);
  auto* block = new GameObject("block");
  block->AddComponent<Rigidbody2D>();
  block->AddComponent<BoxCollider2D>();
  GameObject* stuck = pool->GetRuberoid();
  Pour(stuck, {0, 0.5f});
  stuck->transform()->SetParent(block->transform());
  Destroy(block);
  Frames(1);
  ASSERT_FALSE(pool->ruberoid.front());
  for (int i = 1; i < WaterPool::kDropCount; ++i) pool->GetRuberoid();  // round to the lost place

  SaveStore::Save(WaterPool::RuberoidKey(slot), std::vector<Vec2>{{2, -0.9f}});
  pool->Load(slot);
  GameObject* copy = pool->ruberoid.front().Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(pool->ruberoid.size(), size_t(WaterPool::kDropCount));
  EXPECT_EQ(copy->transform()->parent(), pool->transform());
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<Rigidbody2D>(), nullptr);
  ASSERT_EQ(pool->activeRuberoid.size(), 1u);
  EXPECT_EQ(pool->activeRuberoid.front().Get(), copy->transform());
  Frames(10);
  EXPECT_EQ(Vec2(copy->transform()->position()), Vec2(2, -0.9f));  // fixed: it does not fall
}

}  // namespace
}  // namespace game::test
