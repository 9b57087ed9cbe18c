// The selection component of a ready-made vehicle: a flip at once, at most once per wall-clock second,
// and its highlights hidden when another object is selected.
#include "editing/vehicle_selectable_item.h"

#include "editing/selectable_item_player.h"
#include "editing/selectable_item_selection.h"
#include "tests/editing/editing_fixture.h"
#include "vehicles/vehicle.h"

namespace game::test {
namespace {

class VehicleItemTest : public EditingTest {
 protected:
  VehicleSelectableItem* MakeCar() {
    auto* g = new GameObject("car");
    g->transform()->SetParent(registry->transform());
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>()->SetSize({3, 1});
    auto* vehicle = g->AddComponent<Vehicle>();
    for (const char* name : {"body highlight", "wheel highlight"}) {
      auto* h = new GameObject(name);
      h->transform()->SetParent(g->transform(), false);
      vehicle->parts.emplace_back(h);
    }
    auto* item = g->AddComponent<VehicleSelectableItem>();
    item->vehicle = vehicle;
    registry->AddObject(g);
    Frames(1);
    return item;
  }
};

TEST_F(VehicleItemTest, FlipsAtOnceAndAtMostOncePerSecondOfRealTime) {
  VehicleSelectableItem* car = MakeCar();
  int started = 0, flipped = 0;
  float scaleAtFlip = 0;
  car->OnStartFlip.Add([&] { ++started; });
  car->OnFlip.Add([&] {
    ++flipped;
    scaleAtFlip = car->transform()->localScale().x;
  });

  car->Flip();
  EXPECT_FLOAT_EQ(car->transform()->localScale().x, -1);
  EXPECT_FLOAT_EQ(scaleAtFlip, -1);  // mirrored at once, before OnFlip
  car->Flip();
  Frames(45);  // 0.9 s
  car->Flip();
  EXPECT_FLOAT_EQ(car->transform()->localScale().x, -1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(flipped, 1);

  Time::timeScale = 0;  // wall-clock time: a pause does not hold the gate
  Frames(6);
  car->Flip();
  EXPECT_FLOAT_EQ(car->transform()->localScale().x, 1);
  EXPECT_EQ(flipped, 2);
}

TEST_F(VehicleItemTest, SelectingAnotherObjectHidesTheVehicleHighlights) {
  VehicleSelectableItem* car = MakeCar();
  for (const Ref<GameObject>& h : car->vehicle->parts) h->SetActive(true);
  Destroy(car->vehicle->parts[0].Get());  // a highlight that has gone is skipped
  SelectableItem* crate = Prop("crate", {5, 0});
  Frames(1);

  SelectableItemSelection::Select(crate->gameObject(), nullptr);
  EXPECT_FALSE(car->vehicle->parts[1]->activeSelf());
  EXPECT_TRUE(Shown(crate->selectedImage));

  // A character's own highlight step (the box selection calls it directly) hides them too.
  car->vehicle->parts[1]->SetActive(true);
  auto* character = (new GameObject("character"))->AddComponent<SelectableItemPlayer>();
  Frames(1);
  character->SelectPlayer();
  EXPECT_FALSE(car->vehicle->parts[1]->activeSelf());
}

TEST_F(VehicleItemTest, DeselectWithoutAVehicleDoesNothing) {
  auto* g = new GameObject("loose");
  auto* item = g->AddComponent<VehicleSelectableItem>();
  Frames(1);
  item->OnDeselect();
  item->Flip();
  EXPECT_FLOAT_EQ(g->transform()->localScale().x, -1);
}

}  // namespace
}  // namespace game::test
