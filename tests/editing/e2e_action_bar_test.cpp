// The action bar built into the real sandbox HUD: its references, its start state and its wiring,
// driven by the pointer through the event system.
#include "editing/action_bar_hud.h"
#include "editing/auto_attack_range.h"
#include "editing/scaler.h"
#include "editing/selection_box.h"
#include "editing/slider_scaler.h"
#include "editing/team_panel.h"
#include "editing/top_right_panel.h"
#include "editing/unit_selection.h"
#include "tests/editing/hud_fixture.h"

namespace game::test {
namespace {

class ActionBarHudTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // A bar binds its buttons when it starts: the scene's bar is built in the frame it is made, so the
    // fixture's started one gives way to a fresh one.
    DestroyImmediate(bar->gameObject());
    built = BuildActionBarHud(hud.canvas, {.registry = registry, .catalogue = hud.leftPanel});
    bar = built.bar;
    Frames(2);
  }
  float BarY() const { return bar->GetComponent<RectTransform>()->anchoredPosition().y; }
  // Selects the item and waits for the bar to slide open with its buttons.
  void SelectAndOpen(SelectableItem* item) {
    Frames(1);
    registry->SetSelectedObject(item->gameObject());
    registry->actualObject = item->gameObject();
    bar->selected = item;
    bar->OpenPanel();
    Frames(40);
  }
  ActionBarHud built;
};

TEST_F(ActionBarHudTest, SetsEveryReferenceOfTheBarAndItsNeighbours) {
  EXPECT_EQ(registry->bottomLeftPanel.Get(), bar);
  EXPECT_EQ(multi->_bottomLeftPanel.Get(), bar);
  EXPECT_EQ(bar->selectContainer.Get(), multi);
  EXPECT_EQ(bar->leftPanel.Get(), hud.leftPanel);
  EXPECT_TRUE(bar->transform()->IsChildOf(hud.canvas->transform()));

  using B = BottomLeftPanel;
  for (Ref<Button> B::*field : {&B::activeButton,
                                &B::pickButton,
                                &B::dropButton,
                                &B::autoAttackButton,
                                &B::autoAimButton,
                                &B::lockButton,
                                &B::changeGravityButton,
                                &B::flipButton,
                                &B::resizeButton,
                                &B::walkButton,
                                &B::sitButton,
                                &B::standButton,
                                &B::moveLeftButton,
                                &B::moveRightButton,
                                &B::duplicateButton,
                                &B::setTeamButton,
                                &B::greenTeam,
                                &B::yellowTeam,
                                &B::redTeam,
                                &B::sitInVehicleButton,
                                &B::exitVehicleButton,
                                &B::characterGamepadButton,
                                &B::buildGamepadButton,
                                &B::vehiclesGamepadButton,
                                &B::demountAllButton,
                                &B::ungroupButton,
                                &B::closeButton,
                                &B::dragInButton,
                                &B::dragOutButton,
                                &B::addLegthButton,
                                &B::removeLegthButton,
                                &B::motorHP})
    EXPECT_TRUE(bar->*field);
  for (Ref<GameObject> B::*field : {&B::animationTitle, &B::gravityGroup, &B::autoAttackGroup, &B::isDeadGroup,
                                    &B::setTeamPanel, &B::MotorGroup, &B::arrowBottomLeftPanel})
    EXPECT_TRUE(bar->*field);
  EXPECT_TRUE(bar->gravitySlider && bar->autoAttackSlider && bar->hpSlider);
  EXPECT_TRUE(bar->gravityPercent && bar->motorHorsePower && bar->autoAttackValue);
  EXPECT_TRUE(bar->resizeScalerUpperPos);
  ASSERT_TRUE(bar->scaler);
  EXPECT_TRUE(bar->scaler->slider && bar->scaler->valueText);
  EXPECT_FALSE(bar->scaler->gameObject()->activeSelf());
  ASSERT_TRUE(bar->autoAttackRangeDisplay);
  EXPECT_TRUE(bar->autoAttackRangeDisplay->infoImage);
  // The first child of each team button carries its badge.
  EXPECT_NE(bar->GetTeamSprite(Player::Team::Red), nullptr);
  EXPECT_NE(bar->GetTeamSprite(Player::Team::Red), bar->GetTeamSprite(Player::Team::Green));

  ASSERT_NE(built.teamPanel, nullptr);
  EXPECT_TRUE(built.teamPanel->redTeamButton && built.teamPanel->yellowTeamButton && built.teamPanel->greenTeamButton);
  EXPECT_EQ(built.teamPanel->_bottomLeftPanel.Get(), bar);
  ASSERT_NE(built.unitSelection, nullptr);
  EXPECT_EQ(built.unitSelection->currentSelectionBox.Get(), built.selectionBox);
  EXPECT_FALSE(built.unitSelection->selectionCanvas->activeSelf());
  EXPECT_EQ(built.selectionBox->_selectedContainer.Get(), multi);
  EXPECT_EQ(built.selectionBox->sceneObjectsContainer.Get(), registry);
  ASSERT_NE(built.scaleHandle, nullptr);
  EXPECT_FALSE(built.scaleHandle->gameObject()->activeSelf());
}

TEST_F(ActionBarHudTest, StartsClosedAndTheCloseArrowTogglesIt) {
  EXPECT_FLOAT_EQ(BarY(), -987.26f);
  EXPECT_FALSE(bar->Opened());
  // With nothing to show the arrow is hidden; a selection brings it.
  EXPECT_FALSE(bar->closeButton->gameObject()->activeSelf());
  bar->selected = Prop("Crate", {0, 0});
  Frames(1);
  ASSERT_TRUE(bar->closeButton->gameObject()->activeSelf());
  // Closed, the whole panel lies below the screen and only the arrow shows.
  Vec2 corners[4];
  bar->transform()->Find("Panel")->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(corners);
  EXPECT_LE(corners[2].y, 0);
  bar->closeButton->GetComponent<RectTransform>()->GetWorldCorners(corners);
  EXPECT_GT(corners[0].y, 0);
  Tap(CentreOf(bar->closeButton.Get()));
  Frames(40);
  EXPECT_TRUE(bar->Opened());
  EXPECT_NEAR(BarY(), 0, 0.01f);
  EXPECT_NEAR(bar->closeButton->GetComponent<RectTransform>()->anchoredPosition().y, 33.8f, 0.01f);
  Tap(CentreOf(bar->closeButton.Get()));
  Frames(40);
  EXPECT_FALSE(bar->Opened());
  EXPECT_NEAR(BarY(), -987.26f, 0.01f);
}

// The gravity slider opens at the item's own gravity with its read-out, and its handle drags it.
TEST_F(ActionBarHudTest, GravitySliderOpensAtTheItemsGravityAndItsHandleDrags) {
  SelectableItem* crate = Prop("Crate", {0, 0});
  SelectAndOpen(crate);
  Tap(CentreOf(bar->changeGravityButton.Get()));
  Frames(2);
  ASSERT_TRUE(bar->gravityGroup->activeInHierarchy());
  EXPECT_FLOAT_EQ(bar->gravitySlider->value(), 100);
  EXPECT_EQ(bar->gravityPercent->text, "100 %");

  // The handle pulled to either visual end of the track gives that end's value.
  Vec2 track[4];
  bar->gravitySlider->GetComponent<RectTransform>()->GetWorldCorners(track);
  Vec2 handle = CentreOf(bar->gravitySlider->handleRect.Get());
  Vec2 left{track[0].x + Px(8), handle.y};
  Press(handle);
  MoveTo(left);
  Release(left);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->gravitySlider->value(), 0);
  EXPECT_EQ(bar->gravityPercent->text, "0 %");
  EXPECT_FLOAT_EQ(crate->CurrentGravity, 0);
  EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody2D>()->gravityScale(), 0);

  // At the end the whole handle lies on the track: a press on its outer edge takes it.
  Vec2 outer = left;
  Vec2 right{track[2].x - Px(8), handle.y};
  Press(outer);
  MoveTo(right);
  Release(right);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->gravitySlider->value(), 200);
  EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody2D>()->gravityScale(), 2);
}

// Each slider of the bar runs its command when its value changes: the read-out follows.
TEST_F(ActionBarHudTest, EverySliderIsBoundToItsCommand) {
  using B = BottomLeftPanel;
  struct Case {
    Ref<Slider> B::*slider;
    Ref<Text> B::*readOut;
    float value;
    const char* shown;
  };
  for (const Case& c :
       {Case{&B::gravitySlider, &B::gravityPercent, 40, "40 %"}, Case{&B::hpSlider, &B::motorHorsePower, 300, "300"},
        Case{&B::autoAttackSlider, &B::autoAttackValue, 12.5f, "12.5"}}) {
    SelectableItem* crate = Prop("Crate", {0, 0});
    bar->selected = crate;
    (bar->*c.slider)->SetValue(c.value);
    EXPECT_EQ((bar->*c.readOut)->text, c.shown);
  }
}

// The resize read-out is the slider's place in the item's own range (0.5 to 4 times): 14 % at the
// authored size, 100 % with the handle pulled to the track's visual end, where the item is 4 times
// as large, and 0 % at the other end.
TEST_F(ActionBarHudTest, ResizeReadOutIsThePlaceInTheItemsRange) {
  SelectableItem* crate = Prop("Crate", {0, 0}, RigidbodyType2D::Static);
  SelectAndOpen(crate);
  Tap(CentreOf(bar->resizeButton.Get()));
  Frames(2);
  SliderScaler::Scaler* tool = bar->scaler.Get();
  ASSERT_TRUE(tool->gameObject()->activeInHierarchy());
  EXPECT_EQ(tool->valueText->text, "14 %");

  Vec2 track[4];
  tool->slider->GetComponent<RectTransform>()->GetWorldCorners(track);
  struct End {
    float x;
    const char* shown;
    float scale;
  };
  for (const End& end : {End{track[2].x - Px(2), "100 %", 4}, End{track[0].x + Px(2), "0 %", 0.5f}}) {
    Vec2 handle = CentreOf(tool->slider->handleRect.Get());
    Press(handle);
    MoveTo({end.x, handle.y});
    Release({end.x, handle.y});
    Frames(1);
    EXPECT_EQ(tool->valueText->text, end.shown);
    EXPECT_FLOAT_EQ(crate->transform()->localScale().x, end.scale);
  }
}

// Each panel shows only what it holds: no pose row space without pose buttons, the effects toggle
// with the effects row, and the bar's arrow goes once the selection is gone and the bar is closed.
TEST_F(ActionBarHudTest, PanelsShowOnlyWhatTheyHold) {
  SelectableItem* crate = Prop("Crate", {0, 0});
  SelectAndOpen(crate);
  Transform* poses = bar->walkButton->transform()->parent();
  EXPECT_FALSE(poses->gameObject()->activeSelf()) << "the crate has no poses";
  bar->walkButton->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_TRUE(poses->gameObject()->activeSelf());
  bar->walkButton->gameObject()->SetActive(false);

  EXPECT_TRUE(hud.topRightPanel->closeButton->gameObject()->activeSelf()) << "the effects row holds its buttons";

  registry->SetSelectedObject(nullptr);
  bar->selected = nullptr;
  bar->ClosePanel();
  Frames(40);
  EXPECT_FALSE(bar->closeButton->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::test
