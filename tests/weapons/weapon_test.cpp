// The weapon base: the nearest holding point and the double press that selects a weapon.
#include <limits>

#include "editing/scene_objects_container.h"
#include "tests/support/engine_fixture.h"
#include "weapons/weapon.h"

namespace game::test {
namespace {

struct NearestCase {
  const char* name;
  std::vector<Vec3> points;
  Vec2 world;
  Vec2 expected;
  // Not read when points is empty: the test then expects the largest float instead.
  float distance;  // squared
};

class NearestHoldingPoint : public EngineTest, public ::testing::WithParamInterface<NearestCase> {};

// The first case worked by hand: world (10, 1.5) less the weapon's position is (0, 1.5), and
// turning that back by 90 degrees gives local (1.5, 0). The nearest point is (1, 0), 0.5 away, so
// the squared distance is 0.25. An answer left in world space would miss.
TEST_P(NearestHoldingPoint, IsFoundInTheWeaponsOwnSpace) {
  const NearestCase& c = GetParam();
  auto* g = new GameObject("weapon");
  g->transform()->SetPosition({10, 0});
  g->transform()->SetRotation(90);
  auto* weapon = g->AddComponent<Weapon>();
  weapon->HoldingPositions = c.points;
  // Starts at 0 so that the case without points shows the call itself writes the largest float.
  float d = 0;
  Vec2 p = weapon->GetNearestLocalHoldingPoint(c.world, d);
  EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
  if (c.points.empty()) EXPECT_EQ(d, std::numeric_limits<float>::max());
  else EXPECT_NEAR(d, c.distance, 1e-4f);
}

// The weapon stands at (10, 0) turned by 90 degrees: local (1, 0) is world (10, 1).
INSTANTIATE_TEST_SUITE_P(Cases, NearestHoldingPoint,
                         ::testing::Values(NearestCase{"Nearest", {{-1, 0, 0}, {1, 0, 0}}, {10, 1.5f}, {1, 0}, 0.25f},
                                           NearestCase{
                                               "TieGoesToTheLater", {{0, 1, 0}, {0, -1, 0}}, {10, 0}, {0, -1}, 1},
                                           NearestCase{"NoneGivesOriginAndLargest", {}, {10, 0}, {0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PressCase {
  const char* name;
  float gap;  // seconds between the two presses
  bool selected;
};

class DoublePress : public EngineTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(DoublePress, SelectsWithinHalfASecond) {
  auto* registry = (new GameObject("SceneObjectsContainer"))->AddComponent<SceneObjectsContainer>();
  auto* weapon = (new GameObject("weapon"))->AddComponent<Weapon>();
  Frames(1);
  weapon->OnMouseDown();
  // Turns seconds into frames of 0.02 s. The added half rounds to the nearest, so a quotient just
  // under a whole number does not lose a frame: 0.3 gives 15 frames, 0.6 gives 30.
  Frames(static_cast<int>(GetParam().gap / 0.02f + 0.5f));
  weapon->OnMouseDown();
  EXPECT_EQ(registry->actualObject.Get() == weapon->gameObject(), GetParam().selected);
  EXPECT_EQ(weapon->clickedOnce, !GetParam().selected) << "a late second press opens a window of its own";
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoublePress,
                         ::testing::Values(PressCase{"Within", 0.3f, true}, PressCase{"Beyond", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using WeaponPress = EngineTest;

// If the selecting press left the first timer running, it would end at 0.5 s and close the second
// window too. The press at 0.6 s would then count as a first press and select nothing.
TEST_F(WeaponPress, AWindowLeftOpenDoesNotCloseTheNextOneEarly) {
  auto* registry = (new GameObject("SceneObjectsContainer"))->AddComponent<SceneObjectsContainer>();
  auto* weapon = (new GameObject("weapon"))->AddComponent<Weapon>();
  Frames(1);
  weapon->OnMouseDown();
  Frames(10);             // 0.2 s
  weapon->OnMouseDown();  // selects and closes the window
  // Cleared so that the last check can pass only through the second pair of presses.
  registry->actualObject = nullptr;
  Frames(10);
  weapon->OnMouseDown();  // a new window at 0.4 s, open until 0.9 s
  Frames(10);             // 0.6 s: the first window's timer would have run out here
  weapon->OnMouseDown();
  EXPECT_EQ(registry->actualObject.Get(), weapon->gameObject());
}

}  // namespace
}  // namespace game::test
