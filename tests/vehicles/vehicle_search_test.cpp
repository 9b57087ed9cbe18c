// The snap search of a dragged part: the grid gives exactly the full scan's matches, the thresholds are
// strict, mounted wheels are no targets, and the search waits for drag time on an unlocked part.
#include <random>

#include "platform/physics/hinge_joint2d.h"
#include "tests/vehicles/vehicle_part_fixture.h"
#include "vehicles/snap_point_grid.h"

namespace game::test {
namespace {

// Tests the search that finds where a dragged part would snap. DeterminePoints must run first,
// since it fills pointsGroup; FindNearFromAll then returns one nearest target per dragged point,
// and the two forms of GetNearPoints pick the best pair and a second one from that list. Most
// tests call these steps by hand on exact positions, while the last lets frames of dragging
// trigger them and checks for the resulting link. Markers and the search grid are covered on their
// own.
class VehicleSearchTest : public VehiclePartFixture {};

TEST_F(VehicleSearchTest, TheGridFindsWhatTheFullScanFinds) {
  // A fixed seed gives the same layouts on each run, so a failing layout number can be reproduced.
  std::mt19937 rng(19);
  for (int layout = 0; layout < 12; ++layout) {
    SCOPED_TRACE(layout);
    FreshWorld();
    // Spread, clustered and on a lattice (many exact ties), with far-off outliers.
    const float spread = layout % 3 == 0 ? 200.f : layout % 3 == 1 ? 8.f : 20.f;
    std::uniform_real_distribution<float> at(-spread, spread);
    // The braces make x draw before y, which keeps the random sequence fixed. Rounding to whole
    // numbers on every third layout creates equal distances, where grid and scan must also agree
    // on which point wins.
    auto place = [&] {
      Vec2 p{at(rng), at(rng)};
      if (layout % 3 == 2) p = {std::round(p.x), std::round(p.y)};
      return p;
    };
    std::vector<VehiclePart*> all;
    for (int i = 0; i < 30; ++i) {
      // On lattice layouts k = 0 to 3 gives the corners (0,0), (1,0), (0,1) and (1,1); elsewhere
      // the points lie within a twentieth of the spread, at most 10 units off for 200.
      std::vector<Vec2> points;
      for (int k = 0; k < 4; ++k)
        points.push_back(layout % 3 == 2 ? Vec2{float(k % 2), float(k / 2)} : place() * 0.05f);
      all.push_back(MakePart({.at = place(), .points = points, .wheel = i % 7 == 3}));
    }
    // One part far outside the rest stretches the area the grid has to cover.
    all.push_back(MakePart({.at = {90000, 0}}));
    // Index 3 is a wheel because i % 7 == 3 holds for it. In layout 3 this is also the dragged
    // part, so a mounted wheel is tried as the searcher too.
    if (layout % 2) all[3]->gameObject()->AddComponent<HingeJoint2D>();  // a mounted wheel
    VehiclePart* dragged = all[layout % all.size()];
    dragged->DeterminePoints();

    const std::vector<PointInfo> fast = dragged->FindNearFromAll();
    ASSERT_EQ(fast.size(), dragged->pointsGroup.size());
    for (size_t i = 0; i < fast.size(); ++i) {
      const PointInfo scan = dragged->FindNear(dragged->pointsGroup[i].Get());
      // Compared exactly, without tolerance: the grid may only skip candidates, not change the
      // chosen point or its distance.
      EXPECT_EQ(fast[i].point, scan.point) << i;
      EXPECT_EQ(fast[i].distance, scan.distance) << i;
      EXPECT_EQ(fast[i].pointInitial, scan.pointInitial);
    }
    for (VehiclePart* p : all) Engine::DestroyImmediate(p->gameObject());
  }
}

TEST_F(VehicleSearchTest, EveryPointGetsAMarkerAndShowsWithBuildMode) {
  BuildMode* mode = StartBuildMode();
  // Build mode is off and the marker template set before the parts get their first frame, since
  // that is when each point receives its marker and is hidden.
  mode->SetBuildModeEnabled(false);
  auto* marker = Dormant("Marker");
  mode->prefabPoint = marker;
  VehiclePart* part = MakePart({.name = "Part"});
  VehiclePart* other = MakePart({.name = "Other", .at = {5, 0}});
  Frames(1);
  for (const Ref<Transform>& p : part->points) {
    ASSERT_EQ(p->childCount(), 1);
    EXPECT_EQ(p->GetChild(0)->localPosition(), Vec3{});
    EXPECT_FALSE(p->gameObject()->activeSelf());
  }
  part->DeterminePoints();  // the lists the points follow
  mode->SetBuildModeEnabled(true);
  // activeInHierarchy also needs the ancestors active, so for the marker it proves that its point
  // was shown again.
  EXPECT_TRUE(part->points[0]->gameObject()->activeInHierarchy());
  EXPECT_TRUE(other->points[0]->gameObject()->activeInHierarchy());
  EXPECT_TRUE(part->points[0]->GetChild(0)->gameObject()->activeInHierarchy());
  mode->SetBuildModeEnabled(false);
  EXPECT_FALSE(other->points[0]->gameObject()->activeSelf());
}

TEST_F(VehicleSearchTest, TheGridAnswersNoneWithTheStartValue) {
  SnapPointGrid grid;
  grid.Build(3);
  // An empty grid must answer too, with a null point and the start distance.
  EXPECT_EQ(grid.Nearest({0, 0, 0}).point, nullptr);
  EXPECT_EQ(grid.Nearest({0, 0, 0}).distance, PointInfo::kNone);
  // The point lies farther away than the start value, so it can't improve on it and the answer
  // stays "none".
  grid.Add(nullptr, {200000, 0, 0});
  grid.Build(3);
  EXPECT_EQ(grid.Nearest({0, 0, 0}).distance, PointInfo::kNone);  // beyond the start value
  // An empty list has no best pair at all. A list whose searches found nothing still yields a
  // value, but one with a null point.
  EXPECT_FALSE(VehiclePart::GetNearPoints({}).has_value());
}

// The two flags test different limits: with gaps of 2.5 and 2.75 the best pair is below 3 and
// snaps, but the other is not below 1 and gives no second pair.
struct ThresholdCase {
  const char* name;
  float firstGap;   // distance of the best pair
  float secondGap;  // distance of the other pair
  bool snapsFirst;  // the best pair is below 3
  bool hasSecond;   // a second pair below 1
};

TEST_F(VehicleSearchTest, TheSnapRangesAreStrict) {
  const ThresholdCase cases[] = {
      {"both near", 0.25f, 0.5f, true, true},
      {"second at exactly 1", 0.25f, 1.f, true, false},
      {"best at exactly 3", 3.f, 3.f, false, false},
      {"best just inside 3", 2.5f, 2.75f, true, false},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    // The rows are four units apart, more than any gap in the table, so each dragged point finds
    // the target point in its own row.
    VehiclePart* target = MakePart({.name = "Target", .points = {{0.5f, 0}, {0.5f, 4}}});
    // The dragged part's two points stand firstGap and secondGap right of the target's.
    VehiclePart* dragged =
        MakePart({.name = "Dragged", .at = {1, 0}, .points = {{c.firstGap - 0.5f, 0}, {c.secondGap - 0.5f, 4}}});
    // For a gap of 0.25 the dragged point is at local x -0.25, which is 0.75 in the world, and the
    // target's is at 0.5.
    dragged->DeterminePoints();
    const std::vector<PointInfo> list = dragged->FindNearFromAll();
    const std::optional<PointInfo> first = VehiclePart::GetNearPoints(list);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->distance, std::min(c.firstGap, c.secondGap));
    // Strictly less than: a best distance of exactly 3 does not snap.
    EXPECT_EQ(first->distance < dragged->distanceAlign, c.snapsFirst);
    EXPECT_EQ(dragged->GetNearPoints(list, *first).has_value(), c.hasSecond);
    Frames(1);
    target->gameObject()->SetActive(false);
    dragged->gameObject()->SetActive(false);
  }
}

TEST_F(VehicleSearchTest, AMountedWheelIsNoTargetAndAFreeOneIs) {
  VehiclePart* wheel = MakePart({.name = "Wheel", .points = {{0.5f, 0}}, .wheel = true});
  VehiclePart* dragged = MakePart({.name = "Frame", .at = {1.2f, 0}});
  dragged->DeterminePoints();
  // The wheel's point is at x = 0.5 and the frame's at 1.7 and 0.7, so the match is 0.2 away.
  EXPECT_EQ(VehiclePart::GetNearPoints(dragged->FindNearFromAll())->point, wheel->points[0]);

  // The hinge alone marks the wheel as mounted; it is connected to no body.
  wheel->gameObject()->AddComponent<HingeJoint2D>();
  EXPECT_FALSE(VehiclePart::GetNearPoints(dragged->FindNearFromAll())->point);
}

TEST_F(VehicleSearchTest, TheSecondPairNeverTargetsAPointUnderTheFirstTargetsHolder) {
  // The target's two points share a holder; a third stands under its own.
  VehiclePart* target = MakePart({.name = "Target", .points = {{0.5f, 0}, {0.5f, 0.6f}}, .shareHolder = true});
  VehiclePart* other = MakePart({.name = "Other", .at = {0, 3}, .points = {{0.5f, 0}}});
  VehiclePart* dragged =
      MakePart({.name = "Dragged", .at = {1.1f, 0}, .points = {{-0.5f, 0}, {-0.5f, 0.6f}, {-0.5f, 2.5f}}});
  dragged->DeterminePoints();
  const std::vector<PointInfo> list = dragged->FindNearFromAll();
  const PointInfo first = *VehiclePart::GetNearPoints(list);
  // Both pairs with the target are 0.1 apart, so this also fixes the tie: the earlier point wins.
  ASSERT_EQ(first.point, target->points[0]);
  const std::optional<PointInfo> second = dragged->GetNearPoints(list, first);
  ASSERT_TRUE(second);
  // The target's other point is only 0.1 away but shares the first one's holder, so it is passed
  // over for Other's, about 0.51 away and still below 1.
  EXPECT_EQ(second->point, other->points[0]);
}

// The parts stand the same way in each case, with points 0.2 apart, so only drag time, lock and
// selection component decide whether a search happens.
struct GateCase {
  const char* name;
  float dragSeconds;
  bool locked;
  bool selectable;
  bool searches;
};

TEST_F(VehicleSearchTest, TheSearchWaitsForDragTimeOnAnUnlockedSelectablePart) {
  StartBuildMode();
  const GateCase cases[] = {
      {"long enough", 0.3f, false, true, true},
      {"too short", 0.1f, false, true, false},
      {"locked", 0.3f, true, true, false},
      {"no selection component", 0.3f, false, false, false},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    VehiclePart* target = MakePart({.name = "Target"});
    VehiclePart* dragged = MakePart({.name = "Dragged", .at = {1.2f, 0}, .selectable = c.selectable});
    if (c.locked) dragged->item()->Locked = true;
    Frames(1);
    dragged->SetIsDrag(true);
    // Runs about 15 frames for 0.3 seconds and about 5 for 0.1, on either side of the required
    // drag time.
    for (float t = 0; t < c.dragSeconds; t += 0.02f) Frames(1);
    // Read while the drag is still on: a search leaves its result here for the release to use.
    EXPECT_EQ(dragged->pointInfoEndDrag.has_value(), c.searches);
    EXPECT_EQ(target->points[0]->gameObject()->activeSelf(), c.searches);  // the markers show
    dragged->SetIsDrag(false);
    // Snapping takes some frames after the release, so the link is checked only after these have
    // run.
    Frames(30);
    // Reads as: the part is linked exactly when the search ran.
    EXPECT_TRUE(VehiclePart::Links(dragged).empty() == !c.searches);
    target->gameObject()->SetActive(false);
    dragged->gameObject()->SetActive(false);
  }
}

}  // namespace
}  // namespace game::test
