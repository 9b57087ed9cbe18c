// Catalogue buttons find the scene's tutorial through its registration, not a scene search per button
// (which made a large catalogue load in quadratic time; bench/editing measures the load).
#include <gtest/gtest.h>

#include "tests/editing/hud_fixture.h"

namespace game::test {
namespace {

using CatalogueTutorialTest = HudTest;

TEST_F(CatalogueTutorialTest, EveryItemButtonKnowsTheSceneTutorial) {
  Transform* grid = hud.leftPanel->SmallGridItems()->transform();
  ASSERT_GT(grid->childCount(), 0);
  for (int i = 0; i < grid->childCount(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(SmallItem(i), nullptr);
    EXPECT_EQ(SmallItem(i)->interactiveTutorial.Get(), tutorial);
  }
  EXPECT_EQ(InteractiveTutorial::Current(), tutorial);
  Engine::DestroyImmediate(tutorial->gameObject());
  EXPECT_EQ(InteractiveTutorial::Current(), nullptr);
}

}  // namespace
}  // namespace game::test
