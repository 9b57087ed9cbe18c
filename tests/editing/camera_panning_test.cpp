// The sandbox camera on the real map template: panning with the finger, pinch and wheel zoom, the
// map's bounds and zoom limits, and what holds the view still.
#include "editing/camera_panning.h"

#include <string>

#include "foundation/settings/map_selection.h"
#include "platform/serial/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/editing/editing_fixture.h"
#include "tests/support/case_name.h"
#include "weapons/map_container.h"

namespace game::test {
namespace {

// Tests call Build first to get a map, the panning and the dragger, then move the pointer and
// compare the camera with the map's bounds. The map choice tests skip Build, because they store
// their own values.
class CameraPanningTest : public EditingTest {
 protected:
  // The map template with the stored choice, the camera's panning and its drag controller.
  void Build(int map = 0, int size = 1) {
    // The choice has to be stored before the template is instantiated, because the map container
    // picks its map and size at that point.
    MapSelection::StoreFreshWorld(map, size);
    maps = Instantiate(Templates::Load("Maps/MapContainer"))->GetComponent<MapContainer>();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(maps, nullptr);
    camera->orthographicSize = 8;
    camera->transform()->SetPosition({0, 3, -10});
    dragger = AddDragger();
    panning = camera->gameObject()->AddComponent<CameraPanning>();
    panning->mapContainer = maps;
    // One limit for each map size, in the order 0, 1, 2. The zoom limit tests below read these
    // numbers back.
    panning->minZooms = {11, 15, 22};
    panning->speed = 10;
    panning->zoomSpeed = 1;
    Frames(1);
  }
  Vec2 CamPos() const { return Vec2(camera->transform()->position()); }
  Vec2 WorldAt(Vec2 screen) const { return Vec2(camera->ScreenToWorldPoint({screen.x, screen.y, 0})); }
  // The visible rectangle lies inside the scene bounds.
  void ExpectViewInside() const {
    // The slack of 0.001 allows for rounding when the view lies exactly on a bound.
    Bounds view = camera->ViewBounds(), box = maps->GetSceneBounds();
    EXPECT_GE(view.min().x, box.min().x - 1e-3f);
    EXPECT_LE(view.max().x, box.max().x + 1e-3f);
    EXPECT_GE(view.min().y, box.min().y - 1e-3f);
    EXPECT_LE(view.max().y, box.max().y + 1e-3f);
  }
  Vec2 Centre() const { return {camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f}; }
  // A two-finger gesture with the right button: the second finger mirrors the mouse about the first,
  // so the fingers spread apart and (with dtBack > 0) come back; the frame times of both halves set
  // the net zoom.
  static void Pinch(Vec2 pivot, Vec2 spread, int frames, float dtOut, float dtBack) {
    Input::PushMouseButton(1, true, pivot);
    Frames(1);
    // The spread grows in equal steps, for example 30 px a frame for 150 px in five frames. The
    // zoom depends on the frame time as well as on the distance, so a slow frame counts for more
    // than a quick one.
    for (int i = 1; i <= frames; ++i) {
      Input::PushMouseMotion(pivot + spread * (float(i) / frames));
      Frames(1, dtOut);
    }
    // A dtBack of 0 skips this half and leaves the fingers apart. Otherwise the steps run back
    // down to 0, so the fingers end where they began and only the difference in frame time remains
    // as zoom.
    for (int i = frames - 1; dtBack > 0 && i >= 0; --i) {
      Input::PushMouseMotion(pivot + spread * (float(i) / frames));
      Frames(1, dtBack);
    }
    // Releasing at the current pointer position adds no further movement to the gesture.
    Input::PushMouseButton(1, false, Input::mousePosition());
    Frames(1);
  }

  MapContainer* maps = nullptr;
  CameraPanning* panning = nullptr;
  DragCustom* dragger = nullptr;
};

// Pairs what is saved before loading with what the container should show, and tells whether it
// should log something on the way.
struct MapCase {
  const char* name;
  int storedMap, storedSize;  // -100: not stored
  int shownMap, shownSize;
  bool logs;
};

class MapChoiceTest : public CameraPanningTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(MapChoiceTest, ShowsTheChosenMapAndBoundsItsWallsForTheSize) {
  const MapCase& c = GetParam();
  if (c.storedMap != -100) SaveStore::Save("SelectedMap", c.storedMap);
  // The size is saved under a key made from the map number, so each map remembers its own size.
  if (c.storedSize != -100) SaveStore::Save(MapSelection::MapSizeKey(c.storedMap), c.storedSize);
  // The capture has to start before the template is loaded, since that is when a bad choice is
  // logged.
  LogCapture log;
  maps = Instantiate(Templates::Load("Maps/MapContainer"))->GetComponent<MapContainer>();
  ASSERT_NE(maps, nullptr);
  // The cases index the list up to 2, so a shorter list has to stop the test here.
  ASSERT_GE(maps->maps.size(), 3u);
  EXPECT_EQ(maps->shownMap(), c.shownMap);
  EXPECT_EQ(maps->shownSize(), c.shownSize);
  EXPECT_EQ(!log.lines.empty(), c.logs);
  for (size_t i = 0; i < maps->maps.size(); ++i)
    EXPECT_EQ(maps->maps[i].MapObject->activeSelf(), static_cast<int>(i) == c.shownMap) << i;

  Bounds box = maps->GetSceneBounds();
  Bounds expected;
  // The box is rebuilt from the wall positions kept for the shown size, independently of where the
  // walls were actually placed, so a wall left at another size's position shows up as a
  // difference.
  for (const WallPos& w : maps->maps[c.shownMap].walls) expected.Encapsulate(Vec2(w.Positions[c.shownSize]));
  EXPECT_NEAR(box.min().x, expected.min().x, 1e-4f);
  EXPECT_NEAR(box.max().x, expected.max().x, 1e-4f);
  EXPECT_NEAR(box.min().y, expected.min().y, 1e-4f);
  EXPECT_NEAR(box.max().y, expected.max().y, 1e-4f);
}

// A missing value falls back quietly, to map 0 or size 1. A stored value out of range falls back
// as well but is logged: map 7 shows map 0, and size -3 shows size 1.
INSTANTIATE_TEST_SUITE_P(
    Maps, MapChoiceTest,
    ::testing::Values(MapCase{"Nothing", -100, -100, 0, 1, false}, MapCase{"SmallFirst", 0, 0, 0, 0, false},
                      MapCase{"LargeLast", 2, 2, 2, 2, false}, MapCase{"SizeMissing", 1, -100, 1, 1, false},
                      MapCase{"MapOutOfRange", 7, 0, 0, 0, true}, MapCase{"SizeOutOfRange", 1, -3, 1, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraPanningTest, BoundsAlwaysHoldTheOriginAndLargerSizesSpanMore) {
  Build(0, 0);
  Bounds small = maps->GetSceneBounds();
  maps->ShowMap(0, 2);
  Bounds large = maps->GetSceneBounds();
  EXPECT_GT(large.extents.x, small.extents.x);
  EXPECT_GT(large.extents.y, small.extents.y);
  // Walls moved right of x = 10 still give bounds that reach back to the origin.
  float x = 12;
  // x grows before it is used, so the walls land at 17, 22, 27 and so on. None is near the origin,
  // yet the bounds must still reach 0.
  for (const WallPos& w : maps->maps[0].walls) w.Wall->transform()->SetPosition({x += 5, 5, 0});
  EXPECT_LE(maps->GetSceneBounds().min().x, 0);
}

struct ZoomLimitCase {
  int size;
  float minZoom;
};
class ZoomLimitTest : public CameraPanningTest, public ::testing::WithParamInterface<ZoomLimitCase> {};

TEST_P(ZoomLimitTest, TheWidestViewComesFromTheMapSize) {
  Build(1, GetParam().size);
  EXPECT_FLOAT_EQ(panning->minZoom(), GetParam().minZoom);
}
// Sizes 0, 1 and 2 take their own entry. The sizes 9 and -1 have no entry and get 15, the limit of
// size 1.
INSTANTIATE_TEST_SUITE_P(Sizes, ZoomLimitTest,
                         ::testing::Values(ZoomLimitCase{0, 11}, ZoomLimitCase{1, 15}, ZoomLimitCase{2, 22},
                                           ZoomLimitCase{9, 15}, ZoomLimitCase{-1, 15}),
                         [](const auto& info) { return "Size" + NumberName(info.param.size); });

TEST_F(CameraPanningTest, TheWorldPointUnderTheFingerStaysUnderItWhateverTheFrameTime) {
  Build(0, 2);
  // Frame times from 5 ms to 100 ms must give the same result, so the pan may not depend on how
  // long a frame takes.
  for (float dt : {0.005f, 0.02f, 0.1f}) {
    // Each round has moved the camera, so it is put back before the next point is grabbed.
    camera->transform()->SetPosition({0, 8, -10});
    Vec2 start = Centre();
    Vec2 grabbed = WorldAt(start);
    Input::PushMouseButton(0, true, start);
    Frames(1, dt);
    // The finger goes 180 px left and 60 px up in six steps. The view therefore moves right, which
    // the check on x > 0 confirms.
    Vec2 end = start + Vec2{-180, 60};
    for (int i = 1; i <= 6; ++i) {
      Input::PushMouseMotion(start + (end - start) * (i / 6.f));
      Frames(1, dt);
    }
    Vec2 under = WorldAt(end);
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f) << dt;
    EXPECT_NEAR(under.y, grabbed.y, 1e-3f) << dt;
    EXPECT_GT(CamPos().x, 0) << "the view moves against the finger";
    Release(end);
  }
}

TEST_F(CameraPanningTest, PanningStopsAtTheMapBounds) {
  Build(0, 0);
  Vec2 start = Centre();
  Press(start);
  // The last move is 1500 px to the right, far more than the small map allows. The view slides
  // left until its left edge meets the left bound and has to stop there.
  for (int i = 1; i <= 10; ++i) MoveTo(start + Vec2{150.f * i, -90.f * i});
  ExpectViewInside();
  EXPECT_NEAR(camera->ViewBounds().min().x, maps->GetSceneBounds().min().x, 1e-3f);
  Release(start + Vec2{1500, -900});
  EXPECT_FALSE(panning->isDragging());
}

TEST_F(CameraPanningTest, PinchZoomsAboutTheFingersWithinTheZoomLimits) {
  Build(0, 2);
  camera->orthographicSize = 10;
  camera->transform()->SetPosition({0, 12, -10});
  Frames(1);
  Vec2 pivot = Centre() + Vec2{80, 40};
  Vec2 anchored = WorldAt(pivot);
  // Spreading (slowly back) zooms in, a smaller size, and keeps the world point between the fingers.
  Pinch(pivot, {150, 0}, 5, 0.02f, 0.002f);
  float closer = camera->orthographicSize;
  // The size starts at 10. Spreading at 0.02 s a frame outweighs closing at 0.002 s, so the
  // gesture ends with a net zoom in although the fingers are back together.
  EXPECT_LT(closer, 9);
  Vec2 now = WorldAt(pivot);
  // The tolerance is wider than elsewhere because the small steps of the way back also shift the
  // view.
  EXPECT_NEAR(now.x, anchored.x, 0.05f);
  EXPECT_NEAR(now.y, anchored.y, 0.05f);

  // Far more stops at the closest view; pinching in stops at the widest, with the view in the box.
  Pinch(pivot, {300, 0}, 5, 0.2f, 0);
  // The names refer to magnification, not size: maxZoom is the smallest orthographic size and
  // minZoom the largest.
  EXPECT_FLOAT_EQ(camera->orthographicSize, panning->maxZoom());
  // The times are reversed here, 0.001 s out and 0.3 s back, so closing the fingers dominates and
  // the view widens.
  Pinch(pivot, {300, 0}, 5, 0.001f, 0.3f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, panning->minZoom());
  ExpectViewInside();
}

TEST_F(CameraPanningTest, AViewWiderThanTheBoxIsCentredOnIt) {
  Build(0, 0);
  // Size 0 would stop at 11, so the limit is raised to let the view grow wider than the map.
  panning->SetMinZoom(40);
  Bounds box = maps->GetSceneBounds();
  Vec2 at = Centre();
  // The pointer is off the middle on purpose. Zooming about it would shift the view, so ending on
  // the centre shows that the bounds win.
  MoveTo(at + Vec2{200, 100});
  Input::PushWheel(-100);
  Frames(1);
  // Half the view's width has to exceed half the box's width, or the checks below would not test
  // the centring.
  ASSERT_GT(camera->orthographicSize * camera->aspect(), box.extents.x);
  EXPECT_NEAR(CamPos().x, box.center.x, 1e-3f);
  EXPECT_NEAR(CamPos().y, box.center.y, 1e-3f);
  Press(at);
  MoveTo(at + Vec2{300, 200});
  EXPECT_NEAR(CamPos().x, box.center.x, 1e-3f);
  Release(at + Vec2{300, 200});
}

TEST_F(CameraPanningTest, TheWheelZoomsAboutThePointer) {
  Build(0, 2);
  camera->orthographicSize = 10;
  camera->transform()->SetPosition({0, 12, -10});
  Vec2 pointer = Centre() + Vec2{100, -50};
  MoveTo(pointer);
  Vec2 before = WorldAt(pointer);
  Input::PushWheel(2);
  Frames(1);
  // Two notches multiply the size by 0.9 twice: 10 becomes 9 and then 8.1.
  EXPECT_NEAR(camera->orthographicSize, 10 * 0.81f, 1e-3f);
  EXPECT_NEAR(WorldAt(pointer).x, before.x, 1e-3f);
  EXPECT_NEAR(WorldAt(pointer).y, before.y, 1e-3f);
  Input::PushWheel(-100);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, panning->minZoom());
}

TEST_F(CameraPanningTest, ADraggedObjectOrAnArmedEffectHoldsTheView) {
  Build(0, 2);
  SelectableItem* crate = Prop("crate", {0, 3});
  Frames(1);
  Vec2 at = ScreenOf({0, 3});
  Vec2 before = CamPos();
  Press(at);
  // The press has to have caught the crate, or the still camera below would prove nothing.
  ASSERT_EQ(dragger->obj(), crate->GetComponent<Rigidbody2D>());
  for (int i = 1; i <= 5; ++i) MoveTo(at + Vec2{40.f * i, 0});
  EXPECT_EQ(CamPos(), before);
  Release(at + Vec2{200, 0});

  auto* tool = new GameObject("tool");
  // An armed effect keeps the view still even for a press on empty ground, where a drag would
  // otherwise pan.
  registry->actualSpecialEffect = tool;
  Vec2 empty = ScreenOf({-8, 9});
  Press(empty);
  for (int i = 1; i <= 5; ++i) MoveTo(empty + Vec2{40.f * i, 0});
  EXPECT_EQ(CamPos(), before);
  Release(empty + Vec2{200, 0});
}

TEST_F(CameraPanningTest, AFingerThatStartsOnThePanelsNeverPans) {
  Build(0, 2);
  auto* canvasObject = new GameObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  auto* panel = new GameObject("Panel");
  panel->transform()->SetParent(canvasObject->transform(), false);
  auto* rect = panel->AddComponent<RectTransform>();
  // The panel is anchored to the left edge over the full height and is 200 wide, so a press at x =
  // 100 lands in its middle.
  rect->SetAnchors({0, 0}, {0, 1});
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta({200, 0});
  panel->AddComponent<Image>();
  Frames(1);

  Vec2 before = CamPos();
  Vec2 on = {100, Centre().y};
  Press(on);
  EXPECT_TRUE(panning->blockerIsActive());
  // The start of the touch decides. The finger leaves the panel after the second move, but the
  // block lasts until the release.
  for (int i = 1; i <= 6; ++i) MoveTo(on + Vec2{100.f * i, 0});  // slides onto the world
  EXPECT_EQ(CamPos(), before);
  Release(on + Vec2{600, 0});
  EXPECT_FALSE(panning->blockerIsActive());

  // The same kind of drag begun on the world does pan, so the stillness above came from the panel.
  Vec2 world = Centre();
  Press(world);
  MoveTo(world + Vec2{100, 0});
  EXPECT_NE(CamPos(), before);
  Release(world + Vec2{100, 0});
}

TEST_F(CameraPanningTest, TheViewFollowsItsTargetUnlessPaused) {
  Build(0, 2);
  auto* target = new GameObject("target");
  target->transform()->SetPosition({6, 10, 0});
  panning->followTarget = target->transform();
  Frames(1);
  EXPECT_NEAR(CamPos().x, 6, 1e-3f);
  EXPECT_NEAR(CamPos().y, 10, 1e-3f);
  // Following changes x and y only. The camera has to keep its z, or it would move into the plane
  // of the objects.
  EXPECT_FLOAT_EQ(camera->transform()->position().z, -10);

  // While paused the target jumps to x = -6 and the view stays at 6. It must not catch up until
  // time runs again.
  Time::timeScale = 0;
  target->transform()->SetPosition({-6, 12, 0});
  Frames(5);
  EXPECT_NEAR(CamPos().x, 6, 1e-3f);
  Time::timeScale = 0.3f;
  Frames(1, 0.02f);  // slow motion trails the target
  // One frame of slow motion covers part of the way, so the camera lies strictly between its old
  // place at 6 and the target at -6.
  EXPECT_GT(CamPos().x, -6);
  EXPECT_LT(CamPos().x, 6);
}

TEST(CameraPanningDirection, TheLongerAxisGivesTheDirection) {
  using D = CameraPanning::DraggedDirection;
  struct Case {
    Vec3 v;
    D d;
  };
  // A tie goes to the vertical axis, so (2, 2) gives Up. The zero vector gives Down, because x is
  // not longer and y is not above 0.
  for (const Case& c : {Case{{3, 1, 0}, D::Right}, Case{{-3, 2, 0}, D::Left}, Case{{1, 4, 0}, D::Up},
                        Case{{1, -4, 0}, D::Down}, Case{{2, 2, 0}, D::Up}, Case{{0, 0, 0}, D::Down}})
    EXPECT_EQ(CameraPanning::GetDragDirection(c.v), c.d) << c.v.x << "," << c.v.y;
}

}  // namespace
}  // namespace game::test
