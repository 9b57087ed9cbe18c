/*
 * Checks who receives a pointer press, drag or click when UI elements and world colliders compete
 * for it. The fixture sets up a camera and a canvas on the same screen, so a world point and a UI
 * element can be placed under one pointer position. Small behaviours count the callbacks they get,
 * and the tests compare those counts after pressing, moving and releasing. Further tests cover
 * what makes a click count, the button's tints, toggles and click bindings stored by name.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

// Counts the world mouse callbacks and pointer events an object receives.
class PointerCounter : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler {
 public:
  // The mouse counters are fed by Behaviour's own callbacks and the others by the pointer handler
  // interfaces, so a test can tell which of the two routes delivered an input.
  int mouseDown = 0, mouseUp = 0, mouseDrag = 0, pointerDown = 0, enter = 0, exit = 0;
  void OnMouseDown() override { ++mouseDown; }
  void OnMouseUp() override { ++mouseUp; }
  void OnMouseDrag() override { ++mouseDrag; }
  void OnPointerDown(PointerEventData&) override { ++pointerDown; }
  void OnPointerEnter(PointerEventData&) override { ++enter; }
  void OnPointerExit(PointerEventData&) override { ++exit; }
};

class Receiver : public Behaviour {
  // Registers the method under a string, which lets a binding that holds just the name "OnPressed"
  // reach it.
  ENGINE_MESSAGES(Receiver, Behaviour, MessageHandler("OnPressed", &Receiver::OnPressed))
 public:
  int pressed = 0;
  void OnPressed() { ++pressed; }
};

// Counts drag events.
class DragCounter : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  int begin = 0, drag = 0, end = 0;
  void OnBeginDrag(PointerEventData&) override { ++begin; }
  void OnDrag(PointerEventData&) override { ++drag; }
  void OnEndDrag(PointerEventData&) override { ++end; }
};

class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // World tests use the screen the camera sees.
    UiScreen::SetSizeOverride({});
    auto* cam = new GameObject("Main Camera");
    cam->tag = "MainCamera";
    // Centred on x and y, so the world origin and the canvas centre fall on the same screen point,
    // and set back from the plane of the boxes.
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    canvas = MakeCanvas();
  }
  PointerCounter* MakeWorldBox(Vec2 at) {
    auto* g = new GameObject("box");
    g->transform()->SetPosition(at);
    // The collider is what the pointer can hit in the world; the counter on the same object then
    // records what arrives.
    g->AddComponent<BoxCollider2D>();
    return g->AddComponent<PointerCounter>();
  }
  Vec2 ScreenOf(Vec2 world) const { return camera->WorldToScreenPoint(world); }
  Button* MakeButton(Vec2 position, Vec2 size, int* clicks) {
    Image* img = MakeImage(canvas, "button", position, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    // The pointer is copied into the listener and written through on every click, so the counter
    // must outlive the last click on the button.
    b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, ClickHitsTheButtonAndNotTheColliderBehindIt) {
  PointerCounter* behind = MakeWorldBox({0, 0});
  PointerCounter* aside = MakeWorldBox({3, 0});
  int clicks = 0;
  MakeButton({}, {300, 300}, &clicks);

  Click(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(behind->mouseDown, 0);
  EXPECT_EQ(behind->pointerDown, 0);

  // Beside the button the world collider gets the press, the drag ticks and the release.
  Vec2 p = ScreenOf({3, 0});
  Press(p);
  // Being over a world collider does not count as being over a game object here, although that
  // collider receives the press. The query answers for UI.
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
  MoveTo(p + Vec2{5, 0});
  Release(p + Vec2{5, 0});
  EXPECT_EQ(aside->mouseDown, 1);
  EXPECT_EQ(aside->pointerDown, 1);
  // A lower bound, because drag ticks repeat while the button is held and their number depends on
  // the frames run.
  EXPECT_GE(aside->mouseDrag, 1);
  EXPECT_EQ(aside->mouseUp, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerOverUiBlocksWorldInput) {
  PointerCounter* world = MakeWorldBox({0, 0});
  MakeImage(canvas, "panel", {}, {400, 400});
  Press(ScreenOf({0, 0}));
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::IsScreenPointOverUI(ScreenOf({0, 0})));
  Release(ScreenOf({0, 0}));
  EXPECT_EQ(world->mouseDown, 0);
  // The release must stay away from the world too, or the box would get an up without a down.
  EXPECT_EQ(world->mouseUp, 0);

  // A canvas group that lets raycasts through uncovers the world.
  canvas->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // The panel is still there and still covers the box. The group on its parent canvas is what lets
  // the click through.
  Click(ScreenOf({0, 0}));
  EXPECT_EQ(world->mouseDown, 1);
  EXPECT_FALSE(EventSystem::IsScreenPointOverUI(ScreenOf({0, 0})));
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
  int clicks = 0;
  Button* b = MakeButton({}, {200, 200}, &clicks);
  Vec2 centre = Screen({});
  // Pressed on the button, released elsewhere: no click.
  Press(centre);
  // The button reaches 100 units from the centre, so 500 is well outside it.
  Release(Screen({500, 0}));
  EXPECT_EQ(clicks, 0);

  b->SetInteractable(false);
  Click(centre);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->image()->tint(), b->colors.disabledColor);

  b->SetInteractable(true);
  // The button's own flag is on again, so what stops the next click is the group on its ancestor.
  // Turning the group back on is enough to make the button work, and the total ends at one click.
  canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Click(centre);
  EXPECT_EQ(clicks, 0);
  canvas->GetComponent<CanvasGroup>()->interactable = true;
  Click(centre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressTintsAndHoverEntersAndExits) {
  int clicks = 0;
  Button* b = MakeButton({}, {200, 200}, &clicks);
  auto* counter = b->gameObject()->AddComponent<PointerCounter>();
  Press(Screen({}));
  // The press brings the pointer onto the button, so the enter arrives without a separate move.
  EXPECT_EQ(counter->enter, 1);
  EXPECT_EQ(b->image()->tint(), b->colors.pressedColor);
  MoveTo(Screen({600, 0}));
  EXPECT_EQ(counter->exit, 1);
  Release(Screen({600, 0}));
  // With the pointer outside at release, the tint goes back to normal and does not stay pressed.
  EXPECT_EQ(b->image()->tint(), b->colors.normalColor);
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndCancelsTheClick) {
  // A button inside a draggable panel: the drag goes to the panel, the press to the button.
  Image* panel = MakeImage(canvas, "panel", {}, {600, 600});
  auto* drags = panel->gameObject()->AddComponent<DragCounter>();
  int clicks = 0;
  Button* b = MakeButton({}, {200, 200}, &clicks);
  // As a child of the panel the button can pass a drag it does not handle up to DragCounter. Both
  // are centred, so it stays under the canvas centre.
  b->transform()->SetParent(panel->transform(), false);
  // The threshold is kept in reference pixels while pointer positions are screen pixels, so it
  // must be converted before it is added to them.
  float threshold = CanvasScaler::ReferencePixelsToScreen(EventSystem::current()->pixelDragThreshold);

  Press(Screen({}));
  MoveTo(Screen({}) + Vec2{threshold * 0.5f, 0});
  EXPECT_EQ(drags->begin, 0);
  MoveTo(Screen({}) + Vec2{threshold * 2, 0});
  MoveTo(Screen({}) + Vec2{threshold * 3, 0});
  EXPECT_EQ(drags->begin, 1);
  // The move that passes the threshold sends both a begin and a first drag; the move to three
  // times the threshold sends the second.
  EXPECT_EQ(drags->drag, 2);
  Release(Screen({}) + Vec2{threshold * 3, 0});
  EXPECT_EQ(drags->end, 1);
  EXPECT_EQ(clicks, 0);

  // A small wobble stays a click.
  Press(Screen({}));
  MoveTo(Screen({}) + Vec2{threshold * 0.5f, 0});
  Release(Screen({}) + Vec2{threshold * 0.5f, 0});
  EXPECT_EQ(clicks, 1);
  // The counters run on from the first gesture, so a begin count still at 1 means the wobble
  // started no drag.
  EXPECT_EQ(drags->begin, 1);
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndReports) {
  Image* box = MakeImage(canvas, "toggle", {}, {100, 100});
  Image* check = MakeImage(box, "check", {}, {80, 80});
  auto* t = box->gameObject()->AddComponent<Toggle>();
  t->graphic = check;
  std::vector<bool> changes;
  t->onValueChanged.Add([&](bool on) { changes.push_back(on); });
  Frames(1);
  // The point lies inside both the box and its check mark, so the click must reach the Toggle even
  // through a child that handles nothing itself.
  Click(Screen({}));
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(check->enabled());
  Click(Screen({}));
  // The toggle starts switched on, so the first click reports false and the second true.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_TRUE(check->enabled());
}

TEST_F(EventSystemTest, SavedClickBindingSendsAMessage) {
  int clicks = 0;
  Button* b = MakeButton({}, {200, 200}, &clicks);
  auto* target = new GameObject("target");
  auto* r = target->AddComponent<Receiver>();
  // The binding stores a target and a name, not a function. The name must match the one Receiver
  // registers.
  b->onClickCalls.push_back({target, "OnPressed"});
  Click(Screen({}));
  EXPECT_EQ(r->pressed, 1);
}

}  // namespace
