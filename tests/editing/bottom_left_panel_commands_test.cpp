// What the action bar's buttons and sliders do, on a single and on a multiple selection.
#include <cmath>
#include <map>

#include "editing/auto_attack_range.h"
#include "editing/lock_button.h"
#include "editing/selectable_item_player.h"
#include "editing/slider_scaler.h"
#include "foundation/tutorial/tutorial_keys.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/render/particle_system.h"
#include "platform/serial/templates.h"
#include "services/tutorial_video_manager.h"
#include "tests/editing/editing_fixture.h"
#include "vehicles/build_mode.h"
#include "vehicles/vehicle_part.h"

namespace game::test {
namespace {

// Base for the command tests: one prop is the single selection and two more wait for a multiple
// selection. The props are static, so their positions change only when a command moves them.
class CommandsTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    single = Prop("Single", {0, 0}, RigidbodyType2D::Static);
    first = Prop("First", {3, 0}, RigidbodyType2D::Static);
    second = Prop("Second", {6, 0}, RigidbodyType2D::Static);
    Frames(1);
    SelectSingle(single);
  }
  // The selection is kept in the registry's selected object, its actual object and the panel's own
  // field. They are set together so that commands reading different ones reach the same item.
  void SelectSingle(SelectableItem* item) {
    registry->SetSelectedObject(item->gameObject());
    registry->actualObject = item->gameObject();
    bar->selected = item;
  }
  // The single selection stays set while the multi list fills, which lets tests prove that a
  // command then leaves the single item alone.
  void SelectBoth() {
    multi->AddInList(first->gameObject());
    multi->AddInList(second->gameObject());
  }
  Slider* NewSlider(float min, float max) {
    auto* s = (new GameObject("Slider"))->AddComponent<Slider>();
    s->SetMinValue(min);
    s->SetMaxValue(max);
    return s;
  }
  static Vec3 At(const SelectableItem* item) { return item->transform()->position(); }

  SelectableItem* single = nullptr;
  SelectableItem* first = nullptr;
  SelectableItem* second = nullptr;
};

// Counts the raises of one item event on each of the three props.
struct Counted {
  // Becomes the last part of the test's name.
  const char* name;
  // Pointers to members, so one test body can join any item event to the button that should raise
  // it.
  Event<> SelectableItem::*event;
  void (BottomLeftPanel::*command)();
};

class ItemEventCommandTest : public CommandsTest, public ::testing::WithParamInterface<Counted> {
 protected:
  void Listen(SelectableItem* item) {
    // The entry is created at zero here. A std::map keeps its elements in place, so the captured
    // pointer stays valid while more items are added.
    int* count = &counts[item];
    (item->*GetParam().event).Add([count] { ++*count; });
  }
  std::map<SelectableItem*, int> counts;
};

TEST_P(ItemEventCommandTest, ReachesTheSingleOrOnlyTheMultiSelection) {
  for (SelectableItem* item : {single, first, second}) Listen(item);
  (bar->*GetParam().command)();
  EXPECT_EQ(counts[single], 1);
  EXPECT_EQ(counts[first], 0);

  SelectBoth();
  (bar->*GetParam().command)();
  // Still 1 from the first press: with a multi selection the second press must pass the single
  // item by.
  EXPECT_EQ(counts[single], 1);
  EXPECT_EQ(counts[first], 1);
  EXPECT_EQ(counts[second], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ItemEventCommandTest,
    ::testing::Values(Counted{"Activate", &SelectableItem::OnPressActive, &BottomLeftPanel::ActivateButton},
                      Counted{"Pick", &SelectableItem::OnPressPick, &BottomLeftPanel::PickUpButton},
                      Counted{"Drop", &SelectableItem::OnPressDrop, &BottomLeftPanel::DropButton},
                      Counted{"AutoAttack", &SelectableItem::OnPressAutoAttack, &BottomLeftPanel::AutoAim}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairs a pose command with the Player flag that it must set.
struct Pose {
  const char* name;
  void (BottomLeftPanel::*command)();
  bool Player::*flag;
};

class PoseCommandTest : public CommandsTest, public ::testing::WithParamInterface<Pose> {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    for (SelectableItem* item : {single, first, second}) {
      Player* p = item->gameObject()->AddComponent<Player>();
      // Cleared because a Player may start in one of these poses; a flag found true later must
      // come from the command.
      p->isStanding = p->isSitting = p->isWalking = false;
    }
  }
  bool Posed(const SelectableItem* item) const { return item->GetComponent<Player>()->*GetParam().flag; }
};

TEST_P(PoseCommandTest, PosesTheSelectedCharacterOrOnlyTheMultiSelection) {
  (bar->*GetParam().command)();
  EXPECT_TRUE(Posed(single));
  EXPECT_FALSE(Posed(first));

  // Reset by hand, so that a second command reaching the single item would show as true again.
  single->GetComponent<Player>()->*GetParam().flag = false;
  SelectBoth();
  (bar->*GetParam().command)();
  EXPECT_FALSE(Posed(single));
  EXPECT_TRUE(Posed(first));
  EXPECT_TRUE(Posed(second));
}

INSTANTIATE_TEST_SUITE_P(Commands, PoseCommandTest,
                         ::testing::Values(Pose{"Sit", &BottomLeftPanel::Sit, &Player::isSitting},
                                           Pose{"Walk", &BottomLeftPanel::Walk, &Player::isWalking},
                                           Pose{"Stand", &BottomLeftPanel::Stand, &Player::isStanding}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, MotorSliderGivesTheMotorThreeTimesItsValue) {
  auto* motor = single->gameObject()->AddComponent<VehiclePart>();
  motor->isMotor = true;
  auto* flame = new GameObject("Flame");
  auto* ps = flame->AddComponent<ParticleSystem>();
  motor->flameList = {flame};
  motor->smokeParticle = new GameObject("Smoke");
  bar->hpSlider = NewSlider(0, 1000);
  // The slider's 120 is tripled to 360 for both the force and the power limit, and gives 12 flame
  // particles.
  bar->hpSlider->SetValue(120);

  bar->ChangeMotorHP();

  EXPECT_FLOAT_EQ(motor->motorForce, 360);
  EXPECT_FLOAT_EQ(motor->maxPower, 360);
  EXPECT_EQ(ps->main.maxParticles, 12);
  EXPECT_FALSE(motor->smokeParticle->activeSelf());  // the engine is off
}

TEST_F(CommandsTest, TheRangeCircleKeepsTheSelectedFightersOwnRange) {
  auto* fighter = new GameObject("Fighter");
  fighter->transform()->SetParent(registry->transform());
  auto* item = fighter->AddComponent<SelectableItemPlayer>();
  item->CurrentAutoAttackRange = 20;
  SelectSingle(item);
  bar->autoAttackSlider = NewSlider(0, 100);
  bar->autoAttackSlider->SetValue(5);  // left by the previous selection
  bar->autoAttackValue = (new GameObject("Value"))->AddComponent<Text>();
  bar->autoAttackRangeDisplay = (new GameObject("Circle"))->AddComponent<AutoAttackRange>();

  // Opening the circle must carry the fighter's range to the slider and not the other way round.
  // The slider shows half the range, so 20 puts it at 10; the leftover 5 would have cut the range
  // to 10.
  bar->EnableAutoAttack();

  EXPECT_FLOAT_EQ(item->CurrentAutoAttackRange, 20);
  EXPECT_FLOAT_EQ(bar->autoAttackSlider->value(), 10);
  EXPECT_EQ(bar->autoAttackValue->text, "10");
  // The display must exist before the slider may change the range.
  ASSERT_TRUE(bar->currentDisplayer);
  // From here the slider leads: 15 is doubled to a range of 30.
  bar->autoAttackSlider->SetValue(15);
  bar->ChangeAutoAttackRange();
  EXPECT_FLOAT_EQ(item->CurrentAutoAttackRange, 30);
}

TEST_F(CommandsTest, TheScaleToolTogglesAndHintsOnlyOnFirstUse) {
  auto* tool = new GameObject("Scaler");
  bar->scaler = tool->AddComponent<SliderScaler::Scaler>();
  bar->scaler->slider = NewSlider(0, 1);
  // Starts hidden, so the first call opens the tool and the second one closes it.
  tool->SetActive(false);
  std::vector<int> hints;
  // Collects each hint's index in order, so both a repeated hint and a wrong one would fail the
  // comparison below.
  TutorialVideoManager::OnCheckTutorial.Add([&hints](int index) { hints.push_back(index); });

  bar->EnableDisableScaler();
  EXPECT_TRUE(tool->activeSelf());
  EXPECT_EQ(bar->scaler->objectToScale.Get(), single->gameObject());
  bar->EnableDisableScaler();
  EXPECT_FALSE(tool->activeSelf());

  // Exactly one entry after two calls: closing the tool raises no further hint.
  EXPECT_EQ(hints, std::vector<int>{TutorialKeys::IndexOf(TutorialKeys::doubleTapResize)});
}

// Gravity is held as a percentage, so 100 is the full value.
TEST_F(CommandsTest, AnItemStartsAtFullGravity) { EXPECT_EQ(single->CurrentGravity, 100); }

// The body's scale is InitialGravity times the slider value over 100: at 50 an initial 2 gives 1
// and an initial 1 gives 0.5.
TEST_F(CommandsTest, GravitySliderScalesEachItemsOwnGravity) {
  bar->gravitySlider = NewSlider(0, 200);
  bar->gravityPercent = (new GameObject("Percent"))->AddComponent<Text>();
  first->InitialGravity = 2;
  second->InitialGravity = 1;
  SelectBoth();
  struct Case {
    float value, firstScale, secondScale;
  };
  // The cases run one after another on the same items, and the last one leaves 0 for the label
  // check after the loop.
  for (Case c : {Case{100, 2, 1}, Case{50, 1, 0.5f}, Case{0, 0, 0}}) {
    bar->gravitySlider->SetValue(c.value);
    bar->ChangeGravity();
    EXPECT_FLOAT_EQ(first->GetComponent<Rigidbody2D>()->gravityScale(), c.firstScale) << c.value;
    EXPECT_FLOAT_EQ(second->GetComponent<Rigidbody2D>()->gravityScale(), c.secondScale) << c.value;
    // CurrentGravity keeps the slider's percentage, not the scale that is given to the body.
    EXPECT_EQ(second->CurrentGravity, c.value);
  }
  EXPECT_EQ(bar->gravityPercent->text, "0 %");
}

TEST_F(CommandsTest, HalfGravityHalvesTheFallOfTheSingleSelection) {
  // These two props are not made static, so they fall, and they stand clear of the fixture's
  // three.
  SelectableItem* half = Prop("Half", {10, 0});
  SelectableItem* full = Prop("Full", {13, 0});
  Frames(1);
  SelectSingle(half);
  bar->gravitySlider = NewSlider(0, 200);
  bar->gravitySlider->SetValue(50);
  bar->ChangeGravity();
  EXPECT_EQ(half->CurrentGravity, 50);
  // Heights are taken after the gravity change, so both drops are measured over the same 25
  // frames.
  const float halfStart = At(half).y, fullStart = At(full).y;

  Frames(25);

  const float halfDrop = halfStart - At(half).y, fullDrop = fullStart - At(full).y;
  // Makes sure that the fall is long enough to compare and that the division below is not by a
  // value near zero.
  ASSERT_GT(fullDrop, 0.5f);
  // Over equal times a fall from rest grows in proportion to gravity, hence a ratio of about one
  // half. The tolerance covers the speed gained in the frame before the change.
  EXPECT_NEAR(halfDrop / fullDrop, 0.5f, 0.05f);
}

TEST_F(CommandsTest, WholeNumberNudgeMovesByTheSignOfTheDirection) {
  struct Case {
    int direction;
    float singleDx, multiDx;
  };
  // Only the sign counts: -3 moves as far as -1. A step is 0.1 for the single item and 0.01 for a
  // multi selection.
  for (Case c : {Case{0, 0, 0}, Case{-1, -0.1f, -0.01f}, Case{-3, -0.1f, -0.01f}, Case{5, 0.1f, 0.01f}}) {
    // The previous round left two items in the multi list, which would take the command away from
    // the single item.
    multi->DeselectObjects();
    const float x0 = At(single).x;
    bar->MoveObjectByPixels(c.direction);
    EXPECT_NEAR(At(single).x - x0, c.singleDx, 1e-5f) << c.direction;

    SelectBoth();
    const float f0 = At(first).x, s0 = At(single).x;
    bar->MoveObjectByPixels(c.direction);
    EXPECT_NEAR(At(first).x - f0, c.multiDx, 1e-5f) << c.direction;
    // The single item must stay put while the multi selection moves.
    EXPECT_FLOAT_EQ(At(single).x, s0);
  }
}

TEST_F(CommandsTest, VectorNudgeMovesByOneHundredthOfTheDirection) {
  const Vec3 start = At(single);
  // The vector overload keeps the size of the direction, unlike the whole-number one: 2 and -3
  // become 0.02 and -0.03.
  bar->MoveObjectByPixels(Vec3{2, -3, 0});
  EXPECT_NEAR(At(single).x - start.x, 0.02f, 1e-5f);
  EXPECT_NEAR(At(single).y - start.y, -0.03f, 1e-5f);
}

TEST_F(CommandsTest, RotateTurnsBySmallSteps) {
  bar->RotateByPixel(true);
  EXPECT_NEAR(single->transform()->localRotation(), 0.2f, 1e-4f);
  // Two steps back from 0.2 end at -0.2, so both directions use the same step.
  bar->RotateByPixel(false);
  bar->RotateByPixel(false);
  EXPECT_NEAR(single->transform()->localRotation(), -0.2f, 1e-4f);

  SelectBoth();
  bar->RotateByPixel(true);
  // A multi selection turns by the finer step of 0.01.
  EXPECT_NEAR(first->transform()->localRotation(), 0.01f, 1e-4f);
  EXPECT_NEAR(single->transform()->localRotation(), -0.2f, 1e-4f);
}

TEST_F(CommandsTest, RotatingAConnectedPartTurnsItAboutItsFirstConnection) {
  auto* part = single->gameObject()->AddComponent<VehiclePart>();
  auto* pivot = new GameObject("Point");
  // The part sits at the origin, so its distance to this pivot is 1 and any drift from the circle
  // is easy to see.
  pivot->transform()->SetPosition({1, 0, 0});
  // Two entries make the part count as having two joints. Both name the same point, so the centre
  // of the turn is known.
  part->connectedInfo = {ConnectedInfo{pivot->transform(), nullptr}, ConnectedInfo{pivot->transform(), nullptr}};

  bar->RotateByPixel(true);

  EXPECT_TRUE(registry->selectedHaveTwoJoints);
  // A connected part turns by a whole degree, not by the 0.2 of a free one.
  EXPECT_NEAR(single->transform()->rotation(), 1, 1e-4f);
  // Still one unit from the pivot, now turned 1 degree about it.
  const Vec3 at = At(single);
  EXPECT_NEAR(std::hypot(at.x - 1, at.y), 1, 1e-4f);
  // A positive turn of 1 degree takes the offset (-1, 0) to about (-0.9998, -0.0175), so the part
  // dips just below the pivot.
  EXPECT_LT(at.y, 0);

  // With one connection left, the next turn must clear the flag that the first one set.
  part->connectedInfo.pop_back();
  bar->RotateByPixel(true);
  EXPECT_FALSE(registry->selectedHaveTwoJoints);
}

TEST_F(CommandsTest, LockTogglesAndRestoresTheAuthoredConstraints) {
  auto* body = single->GetComponent<Rigidbody2D>();
  // Set before the lock, so that unlocking has something other than an empty set of constraints to
  // restore.
  body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
  auto* indicator = (new GameObject("Indicator"))->AddComponent<LockButton>();
  indicator->highlight = new GameObject("Highlight");
  indicator->highlight->SetActive(false);
  bar->lockButtons = {indicator};

  bar->LockButton();
  EXPECT_TRUE(single->Locked);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::FreezeAll);
  EXPECT_TRUE(indicator->highlight->activeSelf());

  // The second press returns to the stored constraints and also turns the highlight off.
  bar->LockButton();
  EXPECT_FALSE(single->Locked);
  EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::FreezeRotation);
  EXPECT_FALSE(indicator->highlight->activeSelf());
}

TEST_F(CommandsTest, LockDoesNothingInBuildModeOrEditMode) {
  auto* mode = (new GameObject("BuildMode"))->AddComponent<BuildMode>();
  mode->SetBuildModeEnabled(true);
  bar->LockButton();
  // Both ways to lock are tried, the toggle and the one with a value; neither may get through in
  // build mode.
  bar->Lock(true);
  EXPECT_FALSE(single->Locked);

  // Build mode ends first, so that edit mode alone has to block the next press.
  mode->SetBuildModeEnabled(false);
  bar->isEditMode = true;
  bar->LockButton();
  EXPECT_FALSE(single->Locked);
}

TEST_F(CommandsTest, LockWithAValueSetsThatState) {
  // This object is given no Rigidbody2D, so its lock state must work without constraints to
  // change.
  auto* bodiless = new GameObject("Bodiless");
  bodiless->transform()->SetParent(registry->transform());
  auto* ghost = bodiless->AddComponent<SelectableItem>();
  for (SelectableItem* item : {single, ghost}) {
    SelectSingle(item);
    // Values repeat on purpose: a mere toggle would unlock at the second true. The last value is
    // true, which the constraint check after the loops relies on.
    for (bool value : {true, true, false, false, true}) {
      bar->Lock(value);
      EXPECT_EQ(item->Locked, value) << item->gameObject()->name;
    }
  }
  auto* body = single->GetComponent<Rigidbody2D>();
  EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::FreezeAll);

  SelectBoth();
  bar->Lock(true);
  EXPECT_TRUE(first->Locked);
  EXPECT_TRUE(second->Locked);
}

TEST_F(CommandsTest, FlipTwiceWithinASecondIgnoresTheSecondPress) {
  auto* button = (new GameObject("Flip"))->AddComponent<Button>();
  bar->flipButton = button;
  // The command is wired to the button itself, so a press while the button is off does not reach
  // FlipButton.
  button->onClick.Add([this] { bar->FlipButton(); });
  const float x = single->transform()->localScale().x;

  button->Press();
  Frames(25);  // the flip tween ends, the button is still off
  button->Press();
  Frames(15);

  // The sign has changed exactly once; a second flip would have brought back x.
  EXPECT_FLOAT_EQ(single->transform()->localScale().x, -x);
  EXPECT_FALSE(button->enabled());
}

TEST_F(CommandsTest, TheFlipButtonComesBackAfterOneSecondAlsoWhilePaused) {
  bar->flipButton = (new GameObject("Flip"))->AddComponent<Button>();
  // With game time stopped, the wait has to run on unscaled time or the button would stay off.
  Time::timeScale = 0;
  bar->FlipButton();
  // 45 frames fall just short of the second and the ten after that go past it, so the wait is
  // bounded from both sides.
  Frames(45);
  EXPECT_FALSE(bar->flipButton->enabled());
  Frames(10);
  EXPECT_TRUE(bar->flipButton->enabled());
}

TEST_F(CommandsTest, FlipOnAMultiSelectionLeavesTheSingleAlone) {
  SelectBoth();
  bar->FlipButton();
  // Lets the flip tween finish before the signs are read.
  Frames(30);
  EXPECT_LT(first->transform()->localScale().x, 0);
  EXPECT_LT(second->transform()->localScale().x, 0);
  EXPECT_GT(single->transform()->localScale().x, 0);
}

TEST_F(CommandsTest, DuplicateCopiesTheActualObjectOrTheMultiSelection) {
  Instantiate(Templates::Load("Maps/MapContainer"));  // the free places lie inside the map
  Frames(1);
  // Counts the items of the whole scene, so a copy is noticed wherever it is placed.
  auto count = [] { return FindObjectsOfType<SelectableItem>().size(); };
  const size_t before = count();
  bar->DuplicateButton();
  Frames(1);
  EXPECT_EQ(count(), before + 1);

  SelectBoth();
  bar->DuplicateButton();
  Frames(1);
  // Three more than at the start: one from the single copy and two from the multi selection.
  EXPECT_EQ(count(), before + 3);
}

// Tests for taking a small vehicle apart. Part a ends up with two joints and b with one, so a
// correct split leaves one joint on a.
class UngroupTest : public CommandsTest {
 protected:
  // Two parts joined by a snap joint on a; a also carries a joint of its own template.
  void SetUp() override {
    CommandsTest::SetUp();
    a = Part("A", {0, 3});
    b = Part("B", {1.5f, 3});
    // This joint is enabled and added after the part was built, which sets it apart from the
    // disabled template joint.
    a->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(b->GetComponent<Rigidbody2D>());
    // Called after the joint exists, because the group is found through it; a's group then holds
    // both parts.
    a->DetermineGroup();
    ASSERT_EQ(a->currentObject.size(), 2u);
    // Each part lists the other, so ungrouping one of them has to clean up both lists.
    a->connectedInfo = {ConnectedInfo{nullptr, b->transform()}};
    b->connectedInfo = {ConnectedInfo{nullptr, a->transform()}};
    // The base SetUp left the single prop here; Ungroup has to work on a instead.
    registry->actualObject = a->gameObject();
  }
  VehiclePart* Part(const char* name, Vec2 at) {
    SelectableItem* item = Prop(name, at);
    // Without gravity, any speed seen after Ungroup comes from the push.
    item->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    // A joint of the part's own template (initial); kept off so that it holds nothing.
    item->gameObject()->AddComponent<FixedJoint2D>()->SetEnabled(false);
    return item->gameObject()->AddComponent<VehiclePart>();
  }
  // Disabled joints count too, so the template joint shows up here as one.
  static size_t Joints(const VehiclePart* p) { return p->GetComponents<Joint2D>().size(); }
  VehiclePart* a = nullptr;
  VehiclePart* b = nullptr;
};

TEST_F(UngroupTest, RunningPushesThePartUpAndLeftOutOfItsGroup) {
  bar->Ungroup();
  Frames(1);

  EXPECT_EQ(Joints(a), 1u);  // the template joint stays
  EXPECT_TRUE(a->connectedInfo.empty());
  EXPECT_TRUE(b->connectedInfo.empty());
  // Both parts must be alone in their groups again, not just the one that was pushed away.
  ASSERT_EQ(a->currentObject.size(), 1u);
  ASSERT_EQ(b->currentObject.size(), 1u);
  const Vec2 v = a->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_LT(v.x, 0);
  EXPECT_GT(v.y, 0);
  // Equal amounts left and up mean that the push goes out at 45 degrees.
  EXPECT_NEAR(v.x, -v.y, 1e-3f);
}

TEST_F(UngroupTest, DemountAllTakesTheSelectedVehicleApart) {
  // Selects the part that does not carry the snap joint, so the command has to reach the rest of
  // the vehicle through its group.
  SelectSingle(b->GetComponent<SelectableItem>());
  bar->DemountAll();
  EXPECT_EQ(Joints(a), 1u);
  EXPECT_EQ(a->currentObject.size(), 1u);
  EXPECT_EQ(b->currentObject.size(), 1u);
}

TEST_F(UngroupTest, PausedMovesThePartByARandomOffsetInstead) {
  Time::timeScale = 0;
  const Vec3 start = a->transform()->position();
  bar->Ungroup();
  // Leaves frames for the part to arrive at its new place while time is stopped.
  Frames(15);

  EXPECT_EQ(Joints(a), 1u);
  const Vec3 at = a->transform()->position();
  // The offset is random, so only its bounds can be checked: not zero, and at most 1.2 on each
  // axis, with a little room for rounding.
  EXPECT_GT(std::hypot(at.x - start.x, at.y - start.y), 0);
  EXPECT_LE(std::abs(at.x - start.x), 1.2f + 1e-4f);
  EXPECT_LE(std::abs(at.y - start.y), 1.2f + 1e-4f);
  // The part is moved rather than pushed, so it has no speed to carry on with once time resumes.
  EXPECT_FLOAT_EQ(a->GetComponent<Rigidbody2D>()->velocity().x, 0);
}

}  // namespace
}  // namespace game::test
