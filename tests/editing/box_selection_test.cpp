// Box selection and the taps on empty ground, driven through the engine's pointer input.
#include <SDL.h>

#include <string>
#include <vector>

#include "characters/player.h"
#include "editing/camera_panning.h"
#include "editing/selectable_item_player.h"
#include "editing/selection_box.h"
#include "editing/unit_selection.h"
#include "platform/ui/rect_transform.h"
#include "services/interactive_tutorial.h"
#include "tests/editing/editing_fixture.h"
#include "vehicles/vehicle_part.h"
#include "weapons/weapon.h"

namespace game::test {
namespace {

// Frames of 0.02 s that cover the 2 s hold.
constexpr int kHoldFrames = 101;

// Each test starts with a closed box, an idle camera panning and a UnitSelection wired to the
// registry, the canvas and a tutorial. The tests then act through presses, moves and frames, and
// read the outcome from multi, bar, panning and the canvas state.
class BoxSelectionTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    canvas = new GameObject("SelectionCanvas");
    canvas->AddComponent<RectTransform>();
    // BoxOpen reads this flag, so the canvas has to start inactive for a later true to mean that a
    // hold opened it.
    canvas->SetActive(false);
    auto* boxObject = new GameObject("SelectionBox");
    boxObject->transform()->SetParent(canvas->transform(), false);
    boxRect = boxObject->AddComponent<RectTransform>();
    box = boxObject->AddComponent<SelectionBox>();
    panning = camera->gameObject()->AddComponent<CameraPanning>();
    // The tests look at whether panning is enabled, not at how the view moves, so both speeds are
    // zero.
    panning->speed = 0;
    panning->zoomSpeed = 0;
    box->sceneObjectsContainer = registry;
    box->_selectedContainer = multi;
    box->_bottomLeftPanel = bar;
    box->_cameraPanning = panning;

    auto* holder = new GameObject("UnitSelection");
    // The holder stays inactive until its fields are filled, so that whatever its components do on
    // activation finds the canvas, the box and the tutorial already set.
    holder->SetActive(false);
    unit = holder->AddComponent<UnitSelection>();
    unit->sceneObjectsContainer = registry;
    unit->selectionCanvas = canvas;
    unit->selectionBoxRect = boxRect;
    tutorial = holder->AddComponent<InteractiveTutorial>();
    unit->interactiveTutorial = tutorial;
    holder->SetActive(true);
    Frames(1);
  }

  // A still press of the hold time at the world point.
  void Hold(Vec2 world) {
    Press(ScreenOf(world));
    // 101 frames of 0.02 s make 2.02 s, just past the hold time. The finger stays down afterwards,
    // so a test that wants another press has to release first.
    Frames(kHoldFrames);
  }
  bool BoxOpen() const { return canvas->activeSelf(); }
  // Looks in selectedObjects, the list of what is marked. The list named selected can be shorter,
  // as the vehicle part test shows, so the two can't be swapped here.
  bool Holds(const SelectableItem* item) const {
    for (const Ref<SelectableItem>& i : multi->selectedObjects)
      if (i.Get() == item) return true;
    return false;
  }
  // A character without colliders: a press next to it lands on empty ground.
  SelectableItemPlayer* Character(const char* name, Vec2 at) {
    auto* g = new GameObject(name);
    g->tag = "Character";
    g->transform()->SetParent(registry->transform());
    g->transform()->SetPosition(at);
    g->AddComponent<Player>();
    return g->AddComponent<SelectableItemPlayer>();
  }
  // A static body stays where it was put during the two seconds of a hold. The selection image is
  // switched off here, so a later Shown can only come from the test's own actions.
  SelectableItem* StaticProp(const char* name, Vec2 at, const char* tag = "Untagged") {
    SelectableItem* item = Prop(name, at, RigidbodyType2D::Static);
    item->gameObject()->tag = tag;
    item->selectedImage->SetActive(false);
    return item;
  }

  GameObject* canvas = nullptr;
  RectTransform* boxRect = nullptr;
  SelectionBox* box = nullptr;
  CameraPanning* panning = nullptr;
  UnitSelection* unit = nullptr;
  InteractiveTutorial* tutorial = nullptr;
};

TEST_F(BoxSelectionTest, BoxTakesInAndLetsGoByScreenPositionAndPicksTheButtonSet) {
  // A character counts by its root, which stays on its body.
  SelectableItemPlayer* a = Character("a", {-1, 0});
  SelectableItemPlayer* b = Character("b", {0, 0});
  SelectableItem* gun = StaticProp("gun", {3, 0}, "GunWeapon");
  SelectableItem* low = StaticProp("low", {1, -3});  // below the box: its own point counts
  Frames(1);

  // The hold fixes one corner at (-2, -1) and the move below sets the other at (4, 1). The points
  // at x = -1, 0 and 3 with y = 0 fall inside, while y = -3 does not.
  Hold({-2, -1});
  ASSERT_TRUE(BoxOpen());
  // Panning has to be off while the box is open, or the same drag would serve both the box and the
  // view.
  EXPECT_FALSE(panning->enabled());
  MoveTo(ScreenOf({4, 1}));
  EXPECT_TRUE(Holds(a) && Holds(b) && Holds(gun));
  EXPECT_FALSE(Holds(low));
  // Two characters and a gun have no category in common, which gives the mixed set. Once the gun
  // has left, the category narrows to Character.
  EXPECT_EQ(multi->itemCategory, "Common");
  EXPECT_TRUE(Shown(gun->selectedImage));
  EXPECT_TRUE(SelectionBox::activSelectionBox);

  // The box now ends at x = 1, so the gun at x = 3 drops out and the two characters stay, which is
  // the count of 2 checked below.
  MoveTo(ScreenOf({1, 1}));  // the gun leaves the box
  EXPECT_FALSE(Holds(gun));
  EXPECT_FALSE(Shown(gun->selectedImage));
  EXPECT_EQ(multi->itemCategory, "Character");
  EXPECT_TRUE(multi->sameObjects);
  EXPECT_EQ(box->_objectsEntered, 2);

  Release(ScreenOf({1, 1}));
  Frames(1);
  EXPECT_FALSE(BoxOpen());
  EXPECT_TRUE(panning->enabled());
  EXPECT_TRUE(bar->Opened());
  EXPECT_EQ(multi->selected.size(), 2u);  // the selection outlives the box
}

TEST_F(BoxSelectionTest, AHeldWeaponIsNeverTakenIn) {
  SelectableItemPlayer* owner = Character("owner", {0, 0});
  SelectableItem* held = StaticProp("held", {1, 0}, "GunWeapon");
  // The Player reference is what marks a weapon as held. The loose gun gets a Weapon without one,
  // and both lie inside the box, so this reference is the difference under test.
  held->gameObject()->AddComponent<Weapon>()->Player = owner->GetComponent<Player>();
  SelectableItem* loose = StaticProp("loose", {2, 0}, "GunWeapon");
  loose->gameObject()->AddComponent<Weapon>();
  Frames(1);

  Hold({-1, -1});
  MoveTo(ScreenOf({3, 1}));
  EXPECT_TRUE(Holds(owner));
  EXPECT_TRUE(Holds(loose));
  EXPECT_FALSE(Holds(held));
  EXPECT_FALSE(Shown(held->selectedImage));
}

TEST_F(BoxSelectionTest, AVehiclePartBringsItsGroupButOnlyItselfIsDragged) {
  std::vector<SelectableItem*> parts;
  // The box below reaches from x = -1 to 1 and covers only the part at 0. The parts at 3 and 4 can
  // get in through the group alone.
  for (float x : {0.f, 3.f, 4.f}) parts.push_back(StaticProp("part", {x, 0}, "PartVehicle"));
  std::vector<Ref<VehiclePart>> group;
  for (SelectableItem* p : parts) group.emplace_back(p->gameObject()->AddComponent<VehiclePart>());
  // Every part lists the whole group, itself included, so whichever part is hit leads to the other
  // two.
  for (const Ref<VehiclePart>& p : group) p->currentObject = group;
  Frames(1);

  Hold({-1, -1});
  MoveTo(ScreenOf({1, 1}));
  // Three parts are marked but one is in selected, the part that the box really touched.
  ASSERT_EQ(multi->selectedObjects.size(), 3u);
  for (SelectableItem* p : parts) EXPECT_TRUE(Shown(p->selectedImage));
  ASSERT_EQ(multi->selected.size(), 1u);
  EXPECT_EQ(multi->selected[0].Get(), parts[0]->gameObject());
}

TEST_F(BoxSelectionTest, TheBoxNeedsAStillPressOnEmptyGround) {
  StaticProp("crate", {0, 0});
  Frames(1);

  Hold({0, 0});  // on the crate
  EXPECT_FALSE(BoxOpen());
  Release(ScreenOf({0, 0}));

  Press(ScreenOf({-3, 0}));
  // 50 frames are 1 s, half of the hold. The frames after the move would be enough for a full hold
  // by themselves, so it is the movement that keeps the box shut and not a lack of time.
  Frames(50);
  MoveTo(ScreenOf({-3, 0}) + Vec2{1, 0});  // more than 0.05 px
  Frames(kHoldFrames);
  EXPECT_FALSE(BoxOpen());
  // Moving spoils the hold but not the press, which lasts until the release.
  EXPECT_TRUE(unit->isPressed());
  Release(ScreenOf({-3, 0}));
  EXPECT_FALSE(unit->isPressed());

  // The same spot opens the box with a still press, which shows that the failure above did not
  // come from the place.
  Hold({-3, 0});
  EXPECT_TRUE(BoxOpen());
}

TEST_F(BoxSelectionTest, NothingHappensWhileTheTutorialRunsOrAnEffectIsArmed) {
  // One condition holds in each round: first a running tutorial without an effect, then an armed
  // effect with the tutorial paused. Either has to be enough to block the press.
  for (bool tutorialRuns : {true, false}) {
    SCOPED_TRACE(tutorialRuns ? "tutorial" : "effect tool");
    tutorial->currentState = tutorialRuns ? TutorialState::InProgress : TutorialState::Paused;
    registry->actualSpecialEffect = tutorialRuns ? nullptr : new GameObject("effect");
    int presses = 0;
    unit->OnPressed.Add([&] { ++presses; });
    Hold({-3, 0});
    EXPECT_FALSE(BoxOpen());
    EXPECT_EQ(presses, 0);
    Release(ScreenOf({-3, 0}));
  }
}

TEST_F(BoxSelectionTest, TheTutorialSeesTheBoxOnceItIsWiderThan200) {
  int presses = 0;
  unit->OnPressed.Add([&] { ++presses; });
  Vec2 start{100, 100};
  Press(start);
  Frames(kHoldFrames);
  ASSERT_TRUE(BoxOpen());
  EXPECT_EQ(presses, 1);
  // The limit is strict, so 200 is still too narrow and 201 is wide enough. The width counts
  // without its sign, so a drag of 250 to the left passes too.
  for (auto [dx, active] : {std::pair{150.f, false}, {200.f, false}, {201.f, true}, {-250.f, true}}) {
    SCOPED_TRACE(dx);
    MoveTo(start + Vec2{dx, 40});
    EXPECT_EQ(unit->IsBoxActiveForTutorial(), active);
    // The rect keeps a positive width when dragged left: from x = 100 with dx = -250 it starts at
    // -150 and is 250 wide.
    EXPECT_EQ(box->rect, (Rect{std::min(start.x, start.x + dx), start.y, std::abs(dx), 40}));
  }
  Release(start);
  Frames(1);
  EXPECT_FALSE(BoxOpen());
  EXPECT_FALSE(bar->Opened());  // nothing was taken in
}

TEST_F(BoxSelectionTest, ACancelledTouchClosesTheBoxLikeARelease) {
  Hold({-3, 0});
  ASSERT_TRUE(BoxOpen());
  // No button release is pushed here. Losing the window focus has to end the touch by itself, and
  // the box must not wait for a release that never comes.
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::PushEvent(focusLost);
  Frames(1);  // the frame of the cancelled touch
  EXPECT_FALSE(unit->isPressed());
  EXPECT_FALSE(BoxOpen());
  EXPECT_TRUE(panning->enabled());
}

TEST_F(BoxSelectionTest, ABoxReleasedWhileTouchesWereIgnoredStillCloses) {
  Hold({-3, 0});
  ASSERT_TRUE(BoxOpen());
  // Arming the effect with the box already open makes the selection skip input, so it misses the
  // release. After the effect is gone it has to notice that no touch is left and close.
  registry->actualSpecialEffect = new GameObject("effect");
  Release(ScreenOf({-3, 0}));  // the release frame is skipped
  Frames(1);
  registry->actualSpecialEffect = nullptr;
  Frames(2);
  EXPECT_FALSE(unit->isPressed());
  EXPECT_FALSE(BoxOpen());
}

TEST_F(BoxSelectionTest, HoldAndDoubleTapWorkWhilePaused) {
  // With the time scale at 0 a clock in scaled time would stand still, so the 2 s hold and the
  // double tap window must run on unscaled time.
  Time::timeScale = 0;
  Hold({-3, 0});
  EXPECT_TRUE(BoxOpen());
  Release(ScreenOf({-3, 0}));
  Frames(1);
  EXPECT_FALSE(BoxOpen());

  SelectableItem* crate = StaticProp("crate", {3, 0});
  SelectedContainer::OnAddInList.Invoke(crate->gameObject());
  Tap(ScreenOf({-3, 0}));
  Frames(30);  // 0.6 s: the window has closed
  Tap(ScreenOf({-3, 0}));
  // The second tap came too late to pair with the first, so the crate stays. It counts as a first
  // tap itself, which is why the next one clears the list.
  EXPECT_EQ(multi->selectedObjects.size(), 1u);
  Tap(ScreenOf({-3, 0}));  // within the window of the previous tap
  EXPECT_TRUE(multi->selectedObjects.empty());
}

TEST_F(BoxSelectionTest, DoubleTapOnEmptyGroundClearsEverySelection) {
  SelectableItem* single = StaticProp("single", {3, 0});
  SelectableItem* member = StaticProp("member", {5, 0});
  // The two selections live in different places, single in the registry and member in the
  // container, and one double tap has to empty both.
  registry->SetSelectedObject(single->gameObject());
  registry->lastSelectedTime = {};  // past the guard against a deselect right after selecting
  SelectedContainer::OnAddInList.Invoke(member->gameObject());
  member->selectedImage->SetActive(true);
  int deselects = 0;
  EventToken token = SelectedContainer::OnDeselectItems.Add([&] { ++deselects; });

  Tap(ScreenOf({-3, 0}));
  EXPECT_EQ(registry->selectedObject(), single->gameObject());
  Tap(ScreenOf({-3, 0}));
  EXPECT_EQ(deselects, 1);
  EXPECT_EQ(registry->selectedObject(), nullptr);
  EXPECT_TRUE(multi->selectedObjects.empty());
  EXPECT_FALSE(Shown(member->selectedImage));

  Tap(ScreenOf({-3, 0}));  // a third tap starts a new count
  EXPECT_EQ(deselects, 1);
  // The event is static and the handler refers to a local counter, so it has to be removed before
  // the test ends.
  SelectedContainer::OnDeselectItems.Remove(token);
}

}  // namespace
}  // namespace game::test
