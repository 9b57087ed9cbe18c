// Double taps on vehicles: a built group selects whole, then the tapped part, then whole again; the
// tap windows of built parts run on unscaled time, those of ready-made vehicles on game time; a part
// broken off a ready-made vehicle is selected by itself.
#include "editing/bottom_right_panel.h"
#include "editing/top_right_panel.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/render/sprite_renderer.h"
#include "tests/editing/editing_fixture.h"
#include "vehicles/part_vehicle.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_part.h"
#include "editing/vehicle_selectable_item.h"

namespace game::test {
namespace {

// Plays double taps on parts and vehicles and checks what is selected, which highlights show and
// which preview is asked for; the last test presses the activate button instead. Vehicles come in
// two kinds: groups welded from VehicleParts, and a Vehicle whose parts list holds highlight
// objects. Two static panel events are hooked for each test, one counting pictures of a whole
// vehicle, the other keeping the last single sprite, which tells the two ways of selecting apart.
// Pauses of 30 frames, 0.6 s, keep one double tap from running into the next.
class VehicleTapTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    // The panel clears every mark when the selection changes from none: highlights show after it.
    (new GameObject("BottomRightPanel"))->AddComponent<BottomRightPanel>();
    // The part list is static and would otherwise carry entries over from an earlier test.
    VehiclePart::parts = std::make_shared<std::vector<Ref<VehiclePart>>>();
    pictureToken = TopRightPanel::setVehicleSprite.Add([this] { ++vehiclePictures; });
    previewToken = TopRightPanel::setSprite.Add([this](std::shared_ptr<Sprite> s) { lastPreview = s; });
  }
  void TearDown() override {
    // The handlers capture this and the events are static, so both must be removed before the
    // fixture goes.
    TopRightPanel::setVehicleSprite.Remove(pictureToken);
    TopRightPanel::setSprite.Remove(previewToken);
    EditingTest::TearDown();
  }

  // A floating prop with a sprite and a hidden highlight.
  SelectableItem* Floating(const char* name, Vec2 at) {
    SelectableItem* item = Prop(name, at);
    item->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    // A sprite object of its own for each prop lets a test tell by pointer whose preview was
    // shown.
    item->gameObject()->AddComponent<SpriteRenderer>()->sprite = std::make_shared<Sprite>();
    item->selectedImage->SetActive(false);
    return item;
  }
  // Built parts in a row, welded into one group.
  std::vector<VehiclePart*> BuiltGroup(int count, float x = 0) {
    std::vector<VehiclePart*> out;
    for (int i = 0; i < count; ++i) {
      VehiclePart* part =
          Floating("Part", {x + 1.5f * static_cast<float>(i), 0})->gameObject()->AddComponent<VehiclePart>();
      // Each part after the first is welded to the one before, so three parts form a chain at x, x
      // + 1.5 and x + 3.
      if (!out.empty())
        part->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(out.back()->GetComponent<Rigidbody2D>());
      out.push_back(part);
    }
    out[0]->DetermineGroup();
    Frames(1);
    return out;
  }
  void DoubleTap(const Component* c, int framesBetween = 0) {
    // Read once, so both taps hit the same spot; the props float without gravity.
    const Vec2 at = ScreenOf(c->transform()->position());
    Tap(at);
    Frames(framesBetween);
    Tap(at);
  }
  static std::vector<bool> Highlights(const std::vector<VehiclePart*>& parts) {
    std::vector<bool> out;
    for (VehiclePart* p : parts) out.push_back(Shown(p->GetComponent<SelectableItem>()->selectedImage));
    return out;
  }
  // A ready-made vehicle body with a highlight at index 0.
  Vehicle* ReadyMade(Vec2 at) {
    SelectableItem* body = Floating("Car", at);
    auto* vehicle = body->gameObject()->AddComponent<Vehicle>();
    vehicle->parts.emplace_back(body->selectedImage);
    body->gameObject()->AddComponent<VehicleSelectableItem>()->vehicle = vehicle;
    return vehicle;
  }

  EventToken pictureToken = 0, previewToken = 0;
  int vehiclePictures = 0;
  std::shared_ptr<Sprite> lastPreview;
};

TEST_F(VehicleTapTest, DoubleTapsSelectTheWholeVehicleThenTheTappedPartThenTheWholeAgain) {
  const std::vector<VehiclePart*> car = BuiltGroup(3);
  VehiclePart* tapped = car[1];
  const std::shared_ptr<Sprite> ownSprite = tapped->GetComponent<SpriteRenderer>()->sprite;

  DoubleTap(tapped);
  EXPECT_EQ(registry->selectedObject(), tapped->gameObject());
  EXPECT_EQ(Highlights(car), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(vehiclePictures, 1);
  EXPECT_TRUE(bar->Opened());

  Frames(30);
  DoubleTap(tapped);
  EXPECT_EQ(Highlights(car), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(lastPreview, ownSprite);
  EXPECT_EQ(vehiclePictures, 1);

  Frames(30);
  // Another member is tapped this time and the whole is selected again: the alternation follows
  // the group, not the single part.
  DoubleTap(car[2]);
  EXPECT_EQ(registry->selectedObject(), car[2]->gameObject());
  EXPECT_EQ(Highlights(car), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(vehiclePictures, 2);

  // A lone part always selects itself.
  VehiclePart* lone = BuiltGroup(1, 10)[0];
  // Two rounds, because a larger group would switch from whole to part on the second.
  for (int round = 0; round < 2; ++round) {
    Frames(30);
    DoubleTap(lone);
    EXPECT_EQ(registry->selectedObject(), lone->gameObject());
    EXPECT_EQ(Highlights({lone}), (std::vector<bool>{true}));
  }
  EXPECT_EQ(vehiclePictures, 2);
}

TEST_F(VehicleTapTest, BuiltPartsCountTapsInUnscaledTimeReadyMadeVehiclesInGameTime) {
  struct Case {
    const char* name;
    bool builtPart;
    float timeScale;
    int framesBetween;  // 0.02 s of real time each
    bool selects;
  };
  // 28 frames are 0.56 s and, with the taps themselves, the 0.6 s in the names, which is too long
  // in real time. At a time scale of 0.3 the same 0.6 s are 0.18 s of game time, so the ready-made
  // vehicle still counts a double tap while the built part does not. In pause game time stands
  // still, so even 2 s fit.
  const Case cases[] = {
      {"part, taps 0.6 s apart", true, 1, 28, false},
      {"part in pause", true, 0, 10, true},
      {"part in slow motion, 0.6 s apart", true, 0.3f, 28, false},
      {"vehicle, taps 0.6 s apart", false, 1, 28, false},
      {"vehicle in slow motion, 0.6 s apart", false, 0.3f, 28, true},
      {"vehicle in pause, 2 s apart", false, 0, 98, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Six units per case keep the earlier targets out from under the taps.
    x += 6;
    Component* target = c.builtPart ? static_cast<Component*>(BuiltGroup(2, x)[0]) : ReadyMade({x, 0});
    Frames(1);
    Time::timeScale = c.timeScale;
    DoubleTap(target, c.framesBetween);
    EXPECT_EQ(registry->selectedObject() == target->gameObject(), c.selects);
    Time::timeScale = 1;
    Frames(30);
  }
}

TEST_F(VehicleTapTest, APartOfAReadyMadeVehicleSelectsItsVehicleUntilItBreaksOff) {
  Vehicle* vehicle = ReadyMade({0, 0});
  SelectableItem* door = Floating("Door", {3, 0});
  auto* part = door->gameObject()->AddComponent<PartVehicle>();
  part->vehicle = vehicle;
  vehicle->parts.emplace_back(door->selectedImage);
  GameObject* bodyHighlight = vehicle->parts[0].Get();
  Frames(1);

  DoubleTap(part);
  EXPECT_EQ(registry->selectedObject(), vehicle->gameObject());
  EXPECT_TRUE(bodyHighlight->activeSelf());
  EXPECT_TRUE(door->selectedImage->activeSelf());

  part->vehicle = nullptr;  // broken off
  part->isActive = false;
  Frames(30);
  DoubleTap(part);
  EXPECT_EQ(registry->selectedObject(), door->gameObject());
  EXPECT_TRUE(door->selectedImage->activeSelf());
  EXPECT_FALSE(bodyHighlight->activeSelf());

  Frames(30);
  // The break was imitated by clearing the part's link and flag; the test did not take the door's
  // highlight out of the vehicle's list. Selecting the vehicle must leave the door dark all the
  // same.
  DoubleTap(vehicle);
  EXPECT_EQ(registry->selectedObject(), vehicle->gameObject());
  EXPECT_TRUE(bodyHighlight->activeSelf());
  EXPECT_FALSE(door->selectedImage->activeSelf());
}

TEST_F(VehicleTapTest, TheActivateButtonStartsTheSelectedCar) {
  const std::vector<VehiclePart*> car = BuiltGroup(2);
  car[0]->isMotor = true;
  car[1]->isWheel = true;
  // The roles were set by hand after grouping, so the car state has to be refreshed.
  car[0]->UpdateAllIsCar();

  car[1]->GetComponent<SelectableItem>()->Active();
  EXPECT_TRUE(car[0]->startEngine);
  car[1]->SetEnabled(false);  // a disabled part no longer listens
  car[1]->GetComponent<SelectableItem>()->Active();
  // A second press that got through could change startEngine; it has to stay as the first press
  // left it.
  EXPECT_TRUE(car[0]->startEngine);
}

}  // namespace
}  // namespace game::test
