// The quick-slot panel: opening and closing by selection (also while paused),
// the active and engine buttons, and the slots filled from the action bar's
// edit mode.
#include "editing/bottom_left_panel.h"
#include "editing/high_light_button.h"
#include "editing/selection_box.h"
#include "tests/editing/settings_fixture.h"
#include "vehicles/vehicle.h"

namespace game::test {
namespace {

// Builds the quick-slot panel on the inherited canvas and reads its position and children back.
// Tests drive it through the registry or call its methods directly.
class QuickSlotTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    panel = BuildQuickSlotPanel(canvas);
    // Linked before the first frame, so the panel can see a multi-selection from the start.
    panel->selectedContainer = multi;
    Frames(1);
  }
  float X() const { return panel->GetComponent<RectTransform>()->anchoredPosition().x; }
  // Open rests at x 0 and closed moves right by the panel's width less the strip that stays
  // visible. A panel 300 wide with a strip of 40, for example, would rest at 260.
  float ClosedX() const { return panel->GetComponent<RectTransform>()->size().x - BottomRightPanel::kClosedStrip; }
  // An unset reference counts as hidden, so a false result does not prove that the object exists.
  bool Shown(const Ref<Button>& b) const { return b && b->gameObject()->activeSelf(); }
  static bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
  void Select(SelectableItem* item) {
    // Set before the registry announces the change, so a listener that reads actualObject during
    // the call finds the new item and not the old one.
    registry->actualObject = item ? item->gameObject() : nullptr;
    registry->SetSelectedObject(item ? item->gameObject() : nullptr);
  }

  BottomRightPanel* panel = nullptr;
};

TEST_F(QuickSlotTest, SelectionOpensAndClearingClosesTheSlidesRunWhilePaused) {
  // Nothing selected at start: closed to the strip.
  Seconds(0.62f);
  EXPECT_FALSE(panel->opened);
  EXPECT_NEAR(X(), ClosedX(), 0.01f);

  // Paused only after the first slide has settled, so both later slides run with game time
  // stopped. The opened flag is checked before each wait because it changes immediately.
  Time::timeScale = 0;
  SelectableItem* item = Prop("Box", {0, 0});
  Select(item);
  EXPECT_TRUE(panel->opened);
  Seconds(0.62f);
  EXPECT_NEAR(X(), 0, 0.01f);
  EXPECT_TRUE(Shown(panel->activeButton));

  Select(nullptr);
  EXPECT_FALSE(panel->opened);
  EXPECT_FALSE(Shown(panel->activeButton));
  Seconds(0.62f);
  EXPECT_NEAR(X(), ClosedX(), 0.01f);
  EXPECT_FALSE(Shown(item->selectedImage));

  // The close button toggles it by hand.
  panel->CloseOpenPanel();
  EXPECT_TRUE(panel->opened);
  Seconds(0.62f);
  EXPECT_NEAR(X(), 0, 0.01f);
}

TEST_F(QuickSlotTest, WhileClosedTheStripFitsTheActiveButtonEvenWhenPaused) {
  Seconds(0.62f);
  Time::timeScale = 0;
  // The button is hidden behind the panel's back, so CheckChilds has to be called to make it
  // measure again. The closed position then moves to kClosedNoActiveX, and returns to the usual
  // strip once the button is back.
  panel->activeButton->gameObject()->SetActive(false);
  panel->CheckChilds();
  Seconds(0.62f);
  EXPECT_NEAR(X(), BottomRightPanel::kClosedNoActiveX, 0.01f);
  panel->activeButton->gameObject()->SetActive(true);
  panel->CheckChilds();
  Seconds(0.62f);
  EXPECT_NEAR(X(), ClosedX(), 0.01f);
}

TEST_F(QuickSlotTest, TheActiveButtonFollowsTheItemAndADrivableVehicleShowsTheEngineButton) {
  SelectableItem* plain = Prop("Plain", {0, 0});
  plain->HasActiveButton = false;
  Select(plain);
  EXPECT_FALSE(Shown(panel->activeButton));
  EXPECT_FALSE(Shown(panel->engineButton));

  SelectableItem* car = Prop("Car", {3, 0});
  // An item with a Vehicle gets the engine button in place of the active button, so the two checks
  // below are opposite.
  auto* vehicle = car->gameObject()->AddComponent<Vehicle>();
  vehicle->SetIsActive(true);
  Select(car);
  EXPECT_TRUE(Shown(panel->engineButton));
  EXPECT_FALSE(Shown(panel->activeButton));
  HighLightButton* lit = panel->engineButton->GetComponent<HighLightButton>();
  ASSERT_NE(lit, nullptr);
  EXPECT_TRUE(lit->selectImage->gameObject()->activeSelf());
  vehicle->SetIsActive(false);
  // Selects the same car again so that the panel reads the vehicle's state anew and turns the
  // engine light off.
  Select(car);
  EXPECT_FALSE(lit->selectImage->gameObject()->activeSelf());
}

TEST_F(QuickSlotTest, ClearingTheSelectionDuringABoxSelectionKeepsTheMarks) {
  SelectableItem* item = Prop("Box", {0, 0});
  Select(item);
  item->selectedImage->SetActive(true);
  // The flag protects the marks for one change only. The first clear uses it up and leaves the
  // image on; the second, with nothing selected any more, hides it.
  SelectionBox::activSelectionBox = true;
  Select(nullptr);
  EXPECT_TRUE(Shown(item->selectedImage));
  EXPECT_FALSE(SelectionBox::activSelectionBox);  // cleared after every change
  Select(nullptr);
  EXPECT_FALSE(Shown(item->selectedImage));
}

TEST_F(QuickSlotTest, TheEditButtonTogglesTheBarsEditModeAndItsLockPressFillsASlot) {
  panel->bottomLeftPanel = bar;
  SelectableItem* item = Prop("Box", {0, 0});
  Select(item);
  // The two panels refer to each other: the edit button needs the bar, and the bar needs this
  // panel to hand it the lock button.
  bar->rightPanel = panel;
  bar->selected = item;
  panel->editButton->onClick.Invoke();
  EXPECT_TRUE(bar->isEditMode);
  EXPECT_EQ(panel->editButton->GetComponent<Image>()->color, BottomLeftPanel::kHighlight);
  bar->LockButton();  // in edit mode the lock press adds the lock button here
  EXPECT_EQ(panel->slots[0].ButtonId, 1);
  // In edit mode the press only fills a slot, so the item itself must remain unlocked.
  EXPECT_FALSE(item->Locked);
  panel->editButton->onClick.Invoke();
  EXPECT_FALSE(bar->isEditMode);
  EXPECT_EQ(panel->editButton->GetComponent<Image>()->color, BottomLeftPanel::kPlain);
}

TEST_F(QuickSlotTest, TheBarsRefreshRunsTheSelectionStepAgain) {
  SelectableItem* item = Prop("Box", {0, 0});
  item->HasActiveButton = false;
  Select(item);
  EXPECT_FALSE(Shown(panel->activeButton));
  // Changing the field announces nothing, so the button appears only once the refresh event
  // repeats the selection step.
  item->HasActiveButton = true;
  BottomLeftPanel::UpdateUIEvent.Invoke();
  EXPECT_TRUE(Shown(panel->activeButton));
}

TEST_F(QuickSlotTest, SlotsFillInOrderOnceEachAndShowBySelection) {
  // With nothing selected, adding does nothing.
  panel->AddButton(0);
  EXPECT_FALSE(panel->slots[0].Button);

  SelectableItem* item = Prop("Box", {0, 0});
  Select(item);
  for (const auto& s : panel->slots) EXPECT_TRUE(Shown(s.placeholder));
  // Ids 1, 1, 0 and 7 leave the slots as 1, 0, empty: the repeat is ignored, 7 matches no button,
  // and the slot order is that of adding, not of the ids.
  panel->AddButton(1);
  panel->AddButton(1);  // the same button fills one slot only
  panel->AddButton(0);
  panel->AddButton(7);  // no such button
  ASSERT_EQ(panel->slots.size(), BottomRightPanel::kMaxSlots);
  EXPECT_EQ(panel->slots[0].ButtonId, 1);
  EXPECT_EQ(panel->slots[0].Button.Get(), panel->buttons[1]->gameObject());
  EXPECT_EQ(panel->slots[1].ButtonId, 0);
  EXPECT_FALSE(panel->slots[2].Button);
  EXPECT_TRUE(Shown(panel->buttons[0]));
  EXPECT_TRUE(Shown(panel->buttons[1]));
  EXPECT_FALSE(Shown(panel->slots[0].placeholder));
  EXPECT_TRUE(Shown(panel->slots[2].placeholder));

  // Clearing the selection hides the row; a new selection brings the slotted
  // buttons back.
  Select(nullptr);
  EXPECT_FALSE(Shown(panel->buttons[1]));
  EXPECT_FALSE(Shown(panel->slots[2].placeholder));
  Select(item);
  EXPECT_TRUE(Shown(panel->buttons[1]));

  // A box's multi-selection counts as a selection too, and opens the closed panel so the slots show
  // in place rather than half out of the screen.
  Select(nullptr);
  Frames(40);
  ASSERT_FALSE(panel->opened);
  registry->actualObject = nullptr;
  // The box's items go straight into the container with no selection event, so UpdateUI is called
  // by hand to make the panel notice them.
  multi->selectedObjects = {item};
  SelectionBox::activSelectionBox = true;
  panel->UpdateUI();
  EXPECT_TRUE(Shown(panel->buttons[0]));
  EXPECT_TRUE(panel->opened);
  Frames(40);
  EXPECT_NEAR(X(), 0, 0.5f);
}

TEST_F(QuickSlotTest, WithMoreSlotsThanTakePartAddingOnlyRefreshes) {
  SelectableItem* item = Prop("Box", {0, 0});
  Select(item);
  // One entry beyond kMaxSlots makes AddButton leave the slots alone, so even the first, which is
  // free, stays empty.
  panel->slots.push_back({});
  panel->AddButton(0);
  for (const auto& s : panel->slots) EXPECT_FALSE(s.Button);
}

TEST_F(QuickSlotTest, ASlottedButtonActsOnTheActualObject) {
  SelectableItem* item = Prop("Box", {0, 0});
  Select(item);
  // The old value is kept and compared for change, so the test holds whichever way gravity starts.
  bool gravity = item->ChangeGravityEnabled;
  panel->AddButton(0);
  panel->buttons[0]->Press();
  EXPECT_NE(item->ChangeGravityEnabled, gravity);
}

}  // namespace
}  // namespace game::test
