/*
 * Exercises the multi-selection and the commands that act on its members as a group. Objects enter
 * through two static events: OnAddInList fills both the item list and the list of drag targets,
 * while OnAddInList2 fills the item list alone. Commands then work through the members, dropping
 * destroyed ones, and a change of the registry's single selection empties both lists. The tests
 * compare the two list sizes and the state of each item, since the lists must stay in step when
 * members leave.
 */
#include <functional>
#include <string>
#include <vector>

#include "characters/balance_hip.h"
#include "characters/player.h"
#include "editing/lock_button.h"
#include "editing/selectable_item_player.h"
#include "editing/selected_items.h"
#include "foundation/settings/settings_keys.h"
#include "tests/editing/editing_fixture.h"

namespace game::test {
namespace {

// An exact comparison, so partial constraints count as neither Frozen nor Free.
bool Frozen(const Rigidbody2D* body) { return body->constraints() == RigidbodyConstraints2D::FreezeAll; }
bool Free(const Rigidbody2D* body) { return body->constraints() == RigidbodyConstraints2D::None; }

class SelectedContainerTest : public EditingTest {
 protected:
  // Static props added through OnAddInList, so the group drag targets them too.
  std::vector<SelectableItem*> Selection(int count) {
    std::vector<SelectableItem*> items;
    for (int i = 0; i < count; ++i) {
      // Items stand two units apart, so three of them have x = 0, 2 and 4. Static bodies do not
      // fall, which keeps these positions valid when frames run.
      items.push_back(Prop(("prop" + std::to_string(i)).c_str(), {2.f * i, 0}, RigidbodyType2D::Static));
      SelectedContainer::OnAddInList.Invoke(items.back()->gameObject());
    }
    return items;
  }
  SelectedItems& Commands() { return *multi->selectedItems; }
};

TEST_F(SelectedContainerTest, AddingTheSameObjectTwiceThroughEitherEventKeepsOneEntry) {
  // Two events raised in order for one object, and the number of drag targets that must result.
  struct Case {
    Event<GameObject*>* first;
    Event<GameObject*>* second;
    size_t dragTargets;
  };
  // The first event decides. After OnAddInList2 the object is already listed, so a following
  // OnAddInList is ignored and adds no drag target, giving 0; in the reverse order the target
  // already exists and stays, giving 1.
  const Case cases[] = {
      {&SelectedContainer::OnAddInList, &SelectedContainer::OnAddInList, 1},
      {&SelectedContainer::OnAddInList2, &SelectedContainer::OnAddInList2, 0},
      {&SelectedContainer::OnAddInList2, &SelectedContainer::OnAddInList, 0},
      {&SelectedContainer::OnAddInList, &SelectedContainer::OnAddInList2, 1},
  };
  SelectableItem* crate = Prop("crate", {0, 0});
  auto* plain = new GameObject("no item");
  for (const Case& c : cases) {
    // The container outlives each case, so entries of the previous one must go or the crate would
    // count as a duplicate.
    multi->DeselectObjects();
    c.first->Invoke(crate->gameObject());
    c.second->Invoke(crate->gameObject());
    // An object without a SelectableItem is refused, so the size below stays at 1.
    c.first->Invoke(plain);
    ASSERT_EQ(multi->selectedObjects.size(), 1u);
    EXPECT_EQ(multi->selectedObjects[0].Get(), crate);
    EXPECT_EQ(multi->selected.size(), c.dragTargets);
  }
}

TEST_F(SelectedContainerTest, ButtonSetIsTheCommonTagOrCommon) {
  std::vector<SelectableItem*> items = Selection(3);
  items[0]->gameObject()->tag = "Character";
  items[1]->gameObject()->tag = "Character";
  items[2]->gameObject()->tag = "GunWeapon";
  // The tags were changed after the items joined, so the category has to be worked out again
  // explicitly.
  multi->CheckSameObjects(items[2]);
  EXPECT_EQ(multi->itemCategory, "Common");
  EXPECT_FALSE(multi->sameObjects);

  // Removal recomputes the category itself: without the gun, two Character tags remain and agree.
  // The drag targets shrink with it, from 3 to 2.
  multi->RemoveFromList(items[2]->gameObject());
  EXPECT_EQ(multi->itemCategory, "Character");
  EXPECT_TRUE(multi->sameObjects);
  EXPECT_EQ(multi->selected.size(), 2u);
}

TEST_F(SelectedContainerTest, AnySingleSelectionChangeEmptiesTheMultiSelection) {
  // The object case comes first and leaves something selected, so going to null in the second pass
  // is a real change.
  for (bool selectNone : {false, true}) {
    SCOPED_TRACE(selectNone ? "none" : "an object");
    SelectableItem* single = Prop("single", {-4, 0}, RigidbodyType2D::Static);
    std::vector<SelectableItem*> items = Selection(2);
    // Turned on by hand, so finding them off later shows that the container cleared them.
    for (SelectableItem* i : items) i->selectedImage->SetActive(true);
    registry->SetSelectedObject(selectNone ? nullptr : single->gameObject());
    EXPECT_TRUE(multi->selectedObjects.empty());
    EXPECT_TRUE(multi->selected.empty());
    for (SelectableItem* i : items) EXPECT_FALSE(Shown(i->selectedImage));
  }
}

struct LockCase {
  const char* name;
  // Its length also sets how many items the case creates.
  std::vector<bool> before;
  bool after;
};

class GroupLock : public SelectedContainerTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(GroupLock, LockButtonLocksAllUnlessAllAreLockedAndHighlightsFromTheFirst) {
  std::vector<SelectableItem*> items = Selection(static_cast<int>(GetParam().before.size()));
  for (size_t i = 0; i < items.size(); ++i)
    if (GetParam().before[i]) items[i]->Lock(true);
  auto* lockSwitch = (new GameObject("lock switch"))->AddComponent<LockButton>();
  lockSwitch->highlight = new GameObject("highlight");
  // Starts opposite to the expected result, so the check below fails if the command leaves the
  // highlight alone.
  lockSwitch->highlight->SetActive(!GetParam().after);
  bar->lockButtons.emplace_back(lockSwitch);

  // A mixed group is levelled first: true, false, true becomes locked throughout, and two locked
  // items become unlocked.
  Commands().Lock();
  for (SelectableItem* i : items) {
    EXPECT_EQ(i->Locked, GetParam().after);
    EXPECT_EQ(Frozen(i->GetComponent<Rigidbody2D>()), GetParam().after);
  }
  EXPECT_EQ(Shown(lockSwitch->highlight), GetParam().after);

  Commands().Lock();  // pressed again: the opposite for all
  // After the first press the items agree, so the second press inverts them whatever the starting
  // mix was.
  for (SelectableItem* i : items) EXPECT_EQ(i->Locked, !GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(States, GroupLock,
                         ::testing::Values(LockCase{"NoneLocked", {false, false, false}, true},
                                           LockCase{"SomeLocked", {true, false, true}, true},
                                           LockCase{"AllLocked", {true, true}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectedContainerTest, LockSwitchSetsEveryItemToTheRequestedState) {
  SaveStore::Save(SettingsKeys::ShowLockedIcons, 1.f);
  std::vector<SelectableItem*> items = Selection(2);
  items[1]->Lock(true);
  // Differs from Lock on the item itself, which leaves Locked unchanged when there is no body: the
  // group switch sets the flag and the icon regardless.
  auto* bodiless = (new GameObject("no body"))->AddComponent<SelectableItem>();
  bodiless->lockedImage = new GameObject("icon");
  SelectedContainer::OnAddInList.Invoke(bodiless->gameObject());

  // Each value is requested twice in a row, so a command that toggled instead of setting would
  // fail on the repeat.
  for (bool value : {true, true, false, false}) {
    Commands().Lock(value);
    EXPECT_EQ(Commands().Locked, value);
    for (SelectableItem* i : items) {
      EXPECT_EQ(i->Locked, value);
      auto* body = i->GetComponent<Rigidbody2D>();
      EXPECT_TRUE(value ? Frozen(body) : Free(body));
      EXPECT_EQ(Shown(i->lockedImage), value);
    }
    EXPECT_EQ(bodiless->Locked, value);
    EXPECT_EQ(Shown(bodiless->lockedImage), value);
  }
}

TEST_F(SelectedContainerTest, WholeNumberNudgeMovesOneStepByItsSign) {
  struct Case {
    int direction;
    float dx;
  };
  // The size of the number is ignored: -5 and -1 both move by -0.01, 3 moves by 0.01, and 0 stays
  // put.
  const Case cases[] = {{0, 0}, {-5, -0.01f}, {-1, -0.01f}, {3, 0.01f}};
  std::vector<SelectableItem*> items = Selection(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    std::vector<float> before;
    // Moves add up from case to case, so each one is measured from where the last ended.
    for (SelectableItem* i : items) before.push_back(i->transform()->position().x);
    Commands().MoveObjectByPixel(c.direction);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_NEAR(items[i]->transform()->position().x, before[i] + c.dx, 1e-6f);
  }
}

TEST_F(SelectedContainerTest, VectorNudgeAndTurnUseTheFineSteps) {
  std::vector<SelectableItem*> items = Selection(2);
  // Here the components do scale the 0.01 step. The second item starts at (2, 0), so (1, -2) takes
  // it to (2.01, -0.02).
  Commands().MoveObjectByPixel(Vec3{1, -2, 0});
  Commands().RotateByPixel(true);
  Commands().RotateByPixel(true);
  // Undoes one of the two turns before it, leaving a net rotation of one 0.01 step.
  Commands().RotateByPixel(false);
  EXPECT_NEAR(items[1]->transform()->position().x, 2.01f, 1e-5f);
  EXPECT_NEAR(items[1]->transform()->position().y, -0.02f, 1e-5f);
  EXPECT_NEAR(items[0]->transform()->localRotation(), 0.01f, 1e-5f);
}

TEST_F(SelectedContainerTest, FlipAndPosesReachCharactersThroughTheirOwnCommands) {
  auto* hero = new GameObject("hero");
  auto* heroPlayer = hero->AddComponent<Player>();
  hero->AddComponent<SelectableItemPlayer>();
  auto* other = (new GameObject("other"))->AddComponent<Player>();
  auto* segment = new GameObject("segment");
  // The segment has no Player of its own; a flip reaches the character through this link.
  segment->AddComponent<BalanceHip>()->player = other;
  segment->AddComponent<SelectableItem>();
  SelectableItem* crate = Prop("crate", {3, 0}, RigidbodyType2D::Static);
  int crateFlips = 0;
  // Listens to the start of the flip, since no frames run after the command to complete a turn.
  crate->OnStartFlip.Add([&] { ++crateFlips; });
  for (GameObject* g : {hero, segment, crate->gameObject()}) SelectedContainer::OnAddInList.Invoke(g);
  Frames(1);

  Commands().Flip();
  EXPECT_TRUE(heroPlayer->isFlipped);
  EXPECT_TRUE(other->isFlipped);
  EXPECT_EQ(crateFlips, 1);

  Commands().Sit();
  EXPECT_TRUE(heroPlayer->isSitting);
  EXPECT_FALSE(other->isSitting);  // a segment is not a character
  Commands().Walk();
  EXPECT_TRUE(heroPlayer->isWalking);
  Commands().Stand();
  EXPECT_TRUE(heroPlayer->isStanding);
}

TEST_F(SelectedContainerTest, GroupDragMovesTheTargetsAndEndingItRestoresEachLock) {
  std::vector<SelectableItem*> items = Selection(2);
  for (SelectableItem* i : items) i->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
  // One locked and one unlocked item, so ending the drag has two different states to restore.
  items[1]->Lock(true);
  Time::timeScale = 0;  // hold the bodies still
  Press(ScreenOf({0, 3}));
  Commands().Drag();
  // The pointer goes from (0, 3) to (1, 2), so each target shifts by (1, -1): x from 0 to 1 and
  // from 2 to 3, y from 0 to -1.
  MoveTo(ScreenOf({1, 2}));
  Commands().Drag();
  // During the drag both are frozen, whatever their own lock says.
  for (SelectableItem* i : items) EXPECT_TRUE(Frozen(i->GetComponent<Rigidbody2D>()));
  EXPECT_NEAR(items[0]->transform()->position().x, 1, 0.05f);
  EXPECT_NEAR(items[1]->transform()->position().x, 3, 0.05f);
  EXPECT_NEAR(items[1]->transform()->position().y, -1, 0.05f);

  Release(ScreenOf({1, 2}));
  Commands().OnEndDrag();
  EXPECT_TRUE(Free(items[0]->GetComponent<Rigidbody2D>()));
  EXPECT_TRUE(Frozen(items[1]->GetComponent<Rigidbody2D>()));
}

TEST_F(SelectedContainerTest, GetCenterAveragesLiveItemsAndIsTheOriginWhenEmpty) {
  // An empty selection has no count to divide by, so the origin is the defined answer.
  EXPECT_EQ(multi->GetCenter(), (Vec3{}));
  std::vector<SelectableItem*> items = Selection(3);  // x = 0, 2, 4
  DestroyImmediate(items[2]->gameObject());
  // The survivors at 0 and 2 average to 1; counting the destroyed item at 4 would have given 2.
  EXPECT_EQ(multi->GetCenter(), (Vec3{1, 0, 0}));
  EXPECT_EQ(multi->selectedObjects.size(), 2u);
  EXPECT_EQ(multi->selected.size(), 2u);
}

TEST_F(SelectedContainerTest, GroupCommandsDropDestroyedMembersFirst) {
  // Wrapping each command in the same signature lets one loop run them all; the name labels
  // failures and picks the extra checks.
  const std::vector<std::pair<const char*, std::function<void(SelectedItems&)>>> commands = {
      {"Lock", [](SelectedItems& s) { s.Lock(); }},
      {"LockSwitch", [](SelectedItems& s) { s.Lock(true); }},
      {"Flip", [](SelectedItems& s) { s.Flip(); }},
      {"Activate", [](SelectedItems& s) { s.ActivateButton(); }},
      {"AutoAim", [](SelectedItems& s) { s.AutoAim(); }},
      {"Pick", [](SelectedItems& s) { s.Pick(); }},
      {"Drop", [](SelectedItems& s) { s.Drop(); }},
      {"Sit", [](SelectedItems& s) { s.Sit(); }},
      {"Nudge", [](SelectedItems& s) { s.MoveObjectByPixel(1); }},
      {"Turn", [](SelectedItems& s) { s.RotateByPixel(false); }},
      {"EndDrag", [](SelectedItems& s) { s.OnEndDrag(); }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    multi->DeselectObjects();
    std::vector<SelectableItem*> items = Selection(2);
    int activations = 0;
    items[1]->OnPressActive.Add([&] { ++activations; });
    // The first member is destroyed, not the last, so a command that stopped at a dead entry would
    // miss the live one behind it.
    DestroyImmediate(items[0]->gameObject());
    command(Commands());
    ASSERT_EQ(multi->selectedObjects.size(), 1u);
    EXPECT_EQ(multi->selectedObjects[0].Get(), items[1]);
    EXPECT_EQ(multi->selected.size(), 1u);
    if (std::string(name) == "Activate") {
      EXPECT_EQ(activations, 1);
    }
    if (std::string(name) == "Lock") {
      // The lone survivor was unlocked, so the group toggle must lock it.
      EXPECT_TRUE(items[1]->Locked);
    }
  }
}

}  // namespace
}  // namespace game::test
