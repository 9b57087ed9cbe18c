// The alternative camera rigs: wheel and pinch zoom limits, mouse and touch panning.
#include <functional>
#include <memory>
#include <string>

#include "editing/camera_controller.h"
#include "editing/camera_panning_mobie_drag.h"
#include "editing/camera_zoom.h"
#include "editing/orthographic_camera_movement.h"
#include "editing/orthographic_camera_zoom.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/pointer_event_data.h"
#include "tests/editing/editing_fixture.h"

namespace game::test {
namespace {

// Shares the position helpers between the rigs. Each test adds its own rig to the fixture's
// camera, so no two of them compete for it.
class CameraVariantsTest : public EditingTest {
 protected:
  Vec2 CamPos() const { return Vec2(camera->transform()->position()); }
  Vec2 Centre() const { return {camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f}; }
  Vec2 WorldAt(Vec2 screen) const { return Vec2(camera->ScreenToWorldPoint({screen.x, screen.y, 0})); }
};

// The rig is added through a function, so one test body can run both controllers with their own
// limits and start sizes.
struct WheelCase {
  const char* name;
  std::function<void(GameObject*)> add;
  float startSize;
  float notches;
  float expectedSize;
};

class WheelZoomTest : public CameraVariantsTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelZoomTest, WheelChangesTheSizeWithinTheLimits) {
  const WheelCase& c = GetParam();
  camera->orthographicSize = c.startSize;
  c.add(camera->gameObject());
  Frames(1);
  Input::PushWheel(c.notches);
  Frames(1);
  EXPECT_NEAR(camera->orthographicSize, c.expectedSize, 1e-4f);
  // A rig that kept the last wheel value would go on zooming here, so the size is checked again
  // after two idle frames.
  Frames(2);  // the axis reads 0 again: no further change
  EXPECT_NEAR(camera->orthographicSize, c.expectedSize, 1e-4f);
}

void AddController(GameObject* g) { g->AddComponent<CameraController>(); }
void AddOrthoZoom(GameObject* g) { g->AddComponent<OrthographicCameraZoom>(); }

INSTANTIATE_TEST_SUITE_P(Rigs, WheelZoomTest,
                         ::testing::Values(
                             // size - 0.1 a notch × zoomSpeed 5, within [10, 80]
                             WheelCase{"ControllerIn", AddController, 20, 2, 19},
                             WheelCase{"ControllerOut", AddController, 20, -4, 22},
                             WheelCase{"ControllerClosest", AddController, 10.2f, 3, 10},
                             WheelCase{"ControllerWidest", AddController, 79.9f, -3, 80},
                             // size - 0.1 a notch × zoomSpeed 1, within [1, 20]
                             WheelCase{"OrthoIn", AddOrthoZoom, 8, 2, 7.8f},
                             WheelCase{"OrthoClosest", AddOrthoZoom, 1.05f, 5, 1},
                             WheelCase{"OrthoWidest", AddOrthoZoom, 19.9f, -5, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ControllerPanCase {
  const char* name;
  const char* tag;
  float expectedShift;  // world units to the left for a 50 px mouse move right
};

class CameraControllerPanTest : public CameraVariantsTest, public ::testing::WithParamInterface<ControllerPanCase> {};

TEST_P(CameraControllerPanTest, DragsAgainstThePointerFasterOnTheBackground) {
  const ControllerPanCase& c = GetParam();
  auto* background = new GameObject("Background");
  background->tag = c.tag;
  // The collider is large enough to lie under the pointer for the whole drag, so the tag is what
  // separates the two cases.
  background->AddComponent<BoxCollider2D>()->SetSize({100, 100});
  camera->gameObject()->AddComponent<CameraController>();
  Frames(1);
  // The pointer is brought to the middle before the press, so the 50 px below are the only
  // movement during the drag.
  MoveTo(Centre());
  Vec2 start = CamPos();
  Press(Centre());
  MoveTo(Centre() + Vec2{50, 0});
  // The touch moves it by 50 px × 20 × 0.02 s; on the background the mouse axis adds 5 × 20 × 0.02 s.
  EXPECT_NEAR(CamPos().x, start.x - c.expectedShift, 1e-3f);
  EXPECT_NEAR(CamPos().y, start.y, 1e-3f);
  Release(Centre() + Vec2{50, 0});
}

// Both cases get 20 units from the touch. Only the collider tagged Background adds the 2 units of
// the mouse axis, which makes 22.
INSTANTIATE_TEST_SUITE_P(Tags, CameraControllerPanTest,
                         ::testing::Values(ControllerPanCase{"Background", "Background", 22},
                                           ControllerPanCase{"OtherCollider", "Untagged", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraVariantsTest, ControllerResetPutsTheCameraAtTheOrigin) {
  auto* controller = camera->gameObject()->AddComponent<CameraController>();
  camera->transform()->SetPosition({4, 5, -10});
  controller->ResetPosition();
  // The reset clears z too, so the camera's -10 becomes 0 along with x and y.
  EXPECT_EQ(camera->transform()->localPosition(), Vec3{});
}

TEST_F(CameraVariantsTest, OrthographicMovementDriftsWhileHeldAndStopsOnRelease) {
  auto* mover = camera->gameObject()->AddComponent<OrthographicCameraMovement>();
  mover->panSpeed = 2;
  Frames(1);
  Vec2 origin = Centre(), held = Centre() + Vec2{80, -40};
  // The drift is worked out in viewport units, as a share of the screen, so the expected values
  // hold for whatever size the test window has.
  Vec3 offset =
      camera->ScreenToViewportPoint({held.x, held.y, 0}) - camera->ScreenToViewportPoint({origin.x, origin.y, 0});
  Vec2 start = CamPos();
  Press(origin);
  EXPECT_TRUE(mover->isPanning);
  // Pointer and origin are the same at the press, so the offset is zero and nothing drifts yet.
  EXPECT_NEAR(Vec2::Distance(CamPos(), start), 0, 1e-4f);
  MoveTo(held);
  Frames(2);  // the origin stays: three frames of drift
  // MoveTo runs one frame and two more follow. Each adds panSpeed 2 times the offset, without the
  // frame time, so the shift is six times the offset.
  EXPECT_NEAR(CamPos().x, start.x + 3 * 2 * offset.x, 1e-4f);
  EXPECT_NEAR(CamPos().y, start.y + 3 * 2 * offset.y, 1e-4f);
  Release(held);
  EXPECT_FALSE(mover->isPanning);
  Vec2 stopped = CamPos();
  // The drift repeats every frame while held, so a few idle frames show whether the release really
  // ended it.
  Frames(3);
  EXPECT_NEAR(Vec2::Distance(CamPos(), stopped), 0, 1e-4f);
}

TEST_F(CameraVariantsTest, OrthographicZoomStepsStayWithinTheWideRange) {
  auto* zoom = camera->gameObject()->AddComponent<OrthographicCameraZoom>();
  zoom->zoomSpeed = 10;
  camera->orthographicSize = 300;
  zoom->Zoom(5);
  // Each call takes steps × zoomSpeed off the size: 300 - 50 is 250. The next would reach 50 and
  // stops at 150, and the last would reach 1150 and stops at 900.
  EXPECT_NEAR(camera->orthographicSize, 250, 1e-4f);
  zoom->Zoom(20);
  EXPECT_NEAR(camera->orthographicSize, 150, 1e-4f);
  zoom->Zoom(-100);
  EXPECT_NEAR(camera->orthographicSize, 900, 1e-4f);
}

// A two-finger gesture with the right button: the second finger mirrors the mouse about the first.
TEST_F(CameraVariantsTest, CameraZoomCentresOnThePinchAndSpreadingZoomsIn) {
  camera->orthographicSize = 4;
  camera->gameObject()->AddComponent<CameraZoom>();
  Frames(1);
  Vec2 pivot = Centre() + Vec2{120, 60};
  Vec2 pivotWorld = WorldAt(pivot);
  Input::PushMouseButton(1, true, pivot);
  // The first frame with two fingers moves the view onto the point between them and leaves the
  // size alone, since there is no earlier distance to compare with.
  Frames(1);
  EXPECT_NEAR(CamPos().x, pivotWorld.x, 1e-3f);
  EXPECT_NEAR(CamPos().y, pivotWorld.y, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, 4, 1e-4f);
  // 200 px of spread over four frames of 0.02 s: 0.5 × 0.02 × 200 smaller.
  for (int i = 1; i <= 4; ++i) MoveTo(pivot + Vec2{50.f * i, 0});
  // The start size of 4 less 0.5 × 0.02 × 200 leaves 2, still above the lower limit, so this
  // checks the rate and not the clamp.
  EXPECT_NEAR(camera->orthographicSize, 2, 1e-3f);
  EXPECT_NEAR(CamPos().x, pivotWorld.x, 1e-3f);
  // Far more spread stops at minZoom.
  for (int i = 1; i <= 4; ++i) MoveTo(pivot + Vec2{50.f * (4 + 5 * i), 0});
  EXPECT_NEAR(camera->orthographicSize, 1, 1e-4f);
  Input::PushMouseButton(1, false, Input::mousePosition());
  Frames(1);
}

// Sets the drag rig against a backdrop of known size, so the limits it derives can be worked out
// by hand.
class MobieDragTest : public CameraVariantsTest {
 protected:
  // A 40 × 20 world box centred at (5, 2), seen at size 4.
  CameraPanningMobieDrag* Build() {
    auto* boxObject = new GameObject("Backdrop");
    boxObject->transform()->SetPosition({5, 2, 0});
    boxObject->transform()->SetLocalScale({40, 20, 1});
    auto mesh = std::make_shared<Mesh>();
    // A unit square around its own centre, so the object's scale gives the world size directly: x
    // from -15 to 25 and y from -8 to 12.
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    boxObject->AddComponent<MeshFilter>()->mesh = mesh;
    auto* renderer = boxObject->AddComponent<MeshRenderer>();
    camera->orthographicSize = 4;
    // At size 4 and aspect 1.5 the view reaches 4 units up and down and 6 to each side. The limits
    // in the next test use these two numbers.
    camera->SetAspect(1.5f);
    auto* g = new GameObject("Dragger");
    // The rig stays inactive until it has its camera and renderer, so that its start-up can take
    // the bounds from them.
    g->SetActive(false);
    auto* drag = g->AddComponent<CameraPanningMobieDrag>();
    drag->Cam = camera;
    drag->mesh = renderer;
    g->SetActive(true);
    return drag;
  }
};

TEST_F(MobieDragTest, TakesTheRendererBoxAndKeepsTheViewInside) {
  CameraPanningMobieDrag* drag = Build();
  Bounds box = drag->bounds;
  ASSERT_GT(box.extents.x, 0) << "the mesh renderer reports no bounds";
  // The camera's centre must stay half a view inside the box. With extents of 20 and 10, minX is 5
  // - 20 + 6 = -9 and maxY is 2 + 10 - 4 = 8.
  EXPECT_NEAR(drag->minX, 5 - box.extents.x + 6, 1e-4f);
  EXPECT_NEAR(drag->maxY, 2 + box.extents.y - 4, 1e-4f);
  // The camera starts far beyond the top left corner, so even a small drag has to bring it back to
  // exactly minX and maxY.
  camera->transform()->SetPosition({-100, 100, -10});
  PointerEventData e;
  e.delta = {30, -10};
  drag->OnDrag(e);
  EXPECT_NEAR(CamPos().x, drag->minX, 1e-3f);
  EXPECT_NEAR(CamPos().y, drag->maxY, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, 4, 1e-4f);
}

TEST_F(MobieDragTest, ZoomingWiderThanTheBoxCentresTheView) {
  CameraPanningMobieDrag* drag = Build();
  // With extents of 20 this is a size of 21, so the view reaches 21 up and 31.5 to the side,
  // beyond the box both ways.
  float wide = drag->bounds.extents.x + 1;  // taller and wider than the box
  // The requested centre (8, 3) has to give way to the box centre, because no position keeps so
  // wide a view inside. The size itself is taken as asked.
  drag->AdjustCameraBounds({8, 3}, wide);
  EXPECT_NEAR(camera->orthographicSize, wide, 1e-4f);
  EXPECT_NEAR(CamPos().x, drag->bounds.center.x, 1e-3f);
  EXPECT_NEAR(CamPos().y, drag->bounds.center.y, 1e-3f);
}

}  // namespace
}  // namespace game::test
