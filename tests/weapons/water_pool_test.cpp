// The liquid pool: filled at the first frame, handed out in round robin, emptied by ClearAll.
#include "weapons/water_pool.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace game::test {
namespace {

class WaterPoolTest : public EngineTest {
 protected:
  static GameObject* Template(const char* name) {
    auto* g = new GameObject(name);
    g->SetActive(false);
    return g;
  }
  WaterPool* MakePool() {
    auto* pool = (new GameObject("WaterPool"))->AddComponent<WaterPool>();
    pool->prefab = Template("water");
    pool->lavaPrefab = Template("lava");
    pool->impactPrefab = Template("impact");
    pool->ruberoidPrefab = Template("ruberoid");
    Frames(1);
    return pool;
  }
  static int ActiveChildren(const WaterPool* pool) {
    int n = 0;
    for (Transform* c : pool->transform()->children()) n += c->gameObject()->activeSelf();
    return n;
  }
};

TEST_F(WaterPoolTest, IsCurrentAndFillsItsPoolsAtTheFirstFrame) {
  WaterPool* pool = MakePool();
  EXPECT_EQ(WaterPool::Current(), pool);
  EXPECT_EQ(pool->transform()->childCount(), 3 * WaterPool::kDropCount + WaterPool::kImpactCount);
  EXPECT_EQ(ActiveChildren(pool), 0);
}

TEST_F(WaterPoolTest, HandsOutDropsInRoundRobin) {
  WaterPool* pool = MakePool();
  GameObject* first = pool->GetImpact();
  for (int i = 1; i < WaterPool::kImpactCount; ++i) EXPECT_NE(pool->GetImpact(), first);
  EXPECT_EQ(pool->GetImpact(), first);  // wrapped: the oldest is taken again
}

TEST_F(WaterPoolTest, ClearAllDeactivatesEveryDropAndKeepsTheCursors) {
  WaterPool* pool = MakePool();
  GameObject* water[3];
  for (GameObject*& w : water) (w = pool->GetWater())->SetActive(true);
  pool->GetLava()->SetActive(true);
  pool->GetImpact()->SetActive(true);
  GameObject* stuck = pool->GetRuberoid();
  stuck->SetActive(true);
  pool->GetRuberoid()->SetActive(true);
  Destroy(stuck);  // ruberoid goes with what it stuck to
  Frames(1);
  ASSERT_EQ(ActiveChildren(pool), 6);

  pool->ClearAll();
  EXPECT_EQ(ActiveChildren(pool), 0);
  GameObject* next = pool->GetWater();
  for (GameObject* w : water) EXPECT_NE(next, w);
}

// A kind without a template stays empty without a word at start; asking for one of its drops is the
// fault, reported once.
TEST_F(WaterPoolTest, AMissingTemplateLeavesThatPoolEmptyAndWarnsOnceWhenAskedFor) {
  LogCapture log;
  auto* pool = (new GameObject("WaterPool"))->AddComponent<WaterPool>();
  pool->prefab = Template("water");
  Frames(1);
  EXPECT_FALSE(log.Contains("WaterPool"));
  EXPECT_EQ(pool->GetLava(), nullptr);
  EXPECT_EQ(pool->GetLava(), nullptr);
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& l) { return l.find("no lava drop template") != std::string::npos; }),
            1);
  EXPECT_NE(pool->GetWater(), nullptr);
  pool->ClearAll();
}

}  // namespace
}  // namespace game::test
