/*
 * Exercises a single editable object: locking, flipping, the character variant's segments and team
 * badge, and the path from a double tap to the registry's selection. Props come from the shared
 * fixture, and most tests run a frame after building them so that start-up work is done before
 * anything is asserted. Results are read from public fields and from events, whose listeners count
 * or record calls. The selection tests also listen to static events, so their fixture has to
 * unsubscribe when it is torn down.
 */
#include "characters/balance_hip.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "editing/selectable_item_player.h"
#include "editing/selectable_item_selection.h"
#include "editing/top_right_panel.h"
#include "foundation/settings/settings_keys.h"
#include "tests/editing/editing_fixture.h"

namespace game::test {
namespace {

using SelectableItemTest = EditingTest;

// Matches the full freeze exactly. A body with partial constraints is neither Frozen nor Free, so
// a failed Free check does not imply a frozen body.
bool Frozen(const Rigidbody2D* body) { return body->constraints() == RigidbodyConstraints2D::FreezeAll; }
bool Free(const Rigidbody2D* body) { return body->constraints() == RigidbodyConstraints2D::None; }

TEST_F(SelectableItemTest, StartHidesTheHighlightAndKeepsTheBodysGravity) {
  SelectableItem* item = Prop("crate", {0, 0});
  // Set before the first frame, so the 0.5 read back below is the body's own value at start.
  item->GetComponent<Rigidbody2D>()->SetGravityScale(0.5f);
  Frames(1);
  EXPECT_FALSE(item->selectedImage->activeSelf());
  EXPECT_FLOAT_EQ(item->InitialGravity, 0.5f);
  EXPECT_EQ(item->defaultScale.x, 1);
  EXPECT_EQ(item->maxScale.x, 4);
}

struct LockIconCase {
  const char* name;
  // Stored as a float: 1 shows the icons, 0 hides them.
  float setting;
  bool iconWhenLocked;
};

class SelectableItemLock : public EditingTest, public ::testing::WithParamInterface<LockIconCase> {};

TEST_P(SelectableItemLock, LockFreezesUnlockFreesAndWakesTheIconFollowsTheSetting) {
  // Saved before the prop exists, so the value is in place whenever the item reads it.
  SaveStore::Save(SettingsKeys::ShowLockedIcons, GetParam().setting);
  SelectableItem* item = Prop("crate", {0, 0});
  Frames(1);
  auto* body = item->GetComponent<Rigidbody2D>();
  // Recording the arguments in order, instead of counting calls, also catches a wrong flag or a
  // swapped pair.
  std::vector<bool> begins, ends;
  item->OnPressLockBegin.Add([&](bool main) { begins.push_back(main); });
  item->OnPressLock.Add([&](bool main) { ends.push_back(main); });

  item->Lock(true);
  EXPECT_TRUE(item->Locked);
  EXPECT_TRUE(Frozen(body));
  EXPECT_EQ(Shown(item->lockedImage), GetParam().iconWhenLocked);

  // Put to sleep on purpose. Clearing the constraints of a sleeping body does not by itself set it
  // moving, so unlocking has to wake it.
  body->Sleep();
  item->Lock(false);
  EXPECT_FALSE(item->Locked);
  EXPECT_TRUE(Free(body));
  EXPECT_TRUE(body->IsAwake());
  EXPECT_FALSE(Shown(item->lockedImage));
  // One begin and one end per Lock call, each carrying the requested state: true for the lock,
  // then false for the unlock.
  EXPECT_EQ(begins, (std::vector<bool>{true, false}));
  EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Settings, SelectableItemLock,
                         ::testing::Values(LockIconCase{"IconsOn", 1, true}, LockIconCase{"IconsOff", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectableItemTest, LockWithoutABodyRaisesBothEventsButKeepsTheState) {
  auto* g = new GameObject("no body");
  auto* item = g->AddComponent<SelectableItem>();
  int events = 0;
  item->OnPressLockBegin.Add([&](bool) { ++events; });
  item->OnPressLock.Add([&](bool) { ++events; });
  item->Lock(true);
  EXPECT_FALSE(item->Locked);
  // The sum of both events, one call each. They report the press, not a change of state, so
  // listeners must not take them as proof that the item is now locked.
  EXPECT_EQ(events, 2);
}

TEST_F(SelectableItemTest, IconSettingChangeShowsIconsOnLockedItemsOnly) {
  SaveStore::Save(SettingsKeys::ShowLockedIcons, 0.f);
  SelectableItem* locked = Prop("locked", {0, 0});
  SelectableItem* loose = Prop("loose", {2, 0});
  Frames(1);
  locked->Lock(true);
  ASSERT_FALSE(Shown(locked->lockedImage));

  SaveStore::Save(SettingsKeys::ShowLockedIcons, 1.f);
  // The event carries no value, so the setting has to be stored before it is raised for listeners
  // to pick up the new one.
  registry->OnLockedIconSettingsChanged.Invoke();
  EXPECT_TRUE(Shown(locked->lockedImage));
  EXPECT_FALSE(Shown(loose->lockedImage));

  SaveStore::Save(SettingsKeys::ShowLockedIcons, 0.f);
  registry->OnLockedIconSettingsChanged.Invoke();
  EXPECT_FALSE(Shown(locked->lockedImage));

  // A destroyed item has left the registry's event.
  DestroyImmediate(loose->gameObject());
  // Two props were listening and one was destroyed, which leaves the locked prop's listener.
  EXPECT_EQ(registry->OnLockedIconSettingsChanged.Count(), 1u);
}

TEST_F(SelectableItemTest, LockingACharacterFreezesItsSegmentsAndDragsFollowTheLock) {
  auto* g = new GameObject("character");
  g->AddComponent<Rigidbody2D>();
  auto* player = g->AddComponent<Player>();
  std::vector<Rigidbody2D*> segments;
  for (int i = 0; i < 2; ++i) {
    auto* s = new GameObject("segment");
    s->transform()->SetParent(g->transform());
    segments.push_back(s->AddComponent<Rigidbody2D>());
    // Each segment is a child of the character and also an entry in its hips.
    player->hips.emplace_back(s->AddComponent<BalanceHip>());
  }
  auto* item = g->AddComponent<SelectableItemPlayer>();
  Frames(1);

  item->Lock(true);
  for (Rigidbody2D* s : segments) EXPECT_TRUE(Frozen(s));
  // For a character the argument does not force the state: repeating Lock(true) releases the
  // segments again.
  item->Lock(true);
  for (Rigidbody2D* s : segments) EXPECT_TRUE(Free(s));

  // A drag freezes the segments even though the character is unlocked at this point.
  item->OnDrag();
  for (Rigidbody2D* s : segments) EXPECT_TRUE(Frozen(s));
  item->OnEndDrag();  // unlocked: free again
  for (Rigidbody2D* s : segments) EXPECT_TRUE(Free(s));
}

TEST_F(SelectableItemTest, ACharactersTeamBadgeMovesAndItsOwnTeamAgainLeaves) {
  auto* g = new GameObject("character");
  auto* player = g->AddComponent<Player>();
  GameObject* badges[3];
  for (auto*& b : badges) {
    b = new GameObject("badge");
    b->transform()->SetParent(g->transform());
    // All badges start hidden, so one found active below was shown by SetTeam.
    b->SetActive(false);
  }
  player->redTeam = badges[0];
  player->greenTeam = badges[1];
  player->yellowTeam = badges[2];
  auto* item = g->AddComponent<SelectableItemPlayer>();
  Frames(1);

  item->SetTeam(Player::Team::Red);
  EXPECT_EQ(player->team, Player::Team::Red);
  EXPECT_TRUE(badges[0]->activeSelf());
  item->SetTeam(Player::Team::Yellow);
  EXPECT_EQ(player->team, Player::Team::Yellow);
  EXPECT_FALSE(badges[0]->activeSelf());
  EXPECT_TRUE(badges[2]->activeSelf());
  // Choosing the current team a second time clears it, so Yellow followed by Yellow ends at None
  // with the badge hidden.
  item->SetTeam(Player::Team::Yellow);
  EXPECT_EQ(player->team, Player::Team::None);
  EXPECT_FALSE(badges[2]->activeSelf());

  // Auto-attack is the character's switch, not the item's.
  player->isAutoAttack = true;
  item->AutoAttack();
  EXPECT_TRUE(item->AutoAttackEnabled());
}

TEST_F(SelectableItemTest, ACharacterWithoutBadgesIgnoresTeamChanges) {
  auto* g = new GameObject("character");
  auto* player = g->AddComponent<Player>();
  auto* item = g->AddComponent<SelectableItemPlayer>();
  Frames(1);
  // With the badge pointers unset, the call must neither crash nor change the team.
  item->SetTeam(Player::Team::Green);
  EXPECT_EQ(player->team, Player::Team::None);
}

TEST_F(SelectableItemTest, TwoFlipPressesMakeOneFlipThatCompletesWhilePaused) {
  SelectableItem* item = Prop("crate", {0, 0});
  Frames(1);
  int starts = 0, flips = 0;
  item->OnStartFlip.Add([&] { ++starts; });
  item->OnFlip.Add([&] { ++flips; });
  // Scaled time stands still from here, so the turn can finish only if it runs on unscaled time.
  Time::timeScale = 0;
  item->Flip();
  Frames(5);
  item->Flip();  // still turning: ignored
  // With the 5 frames before the second press this makes 25 frames, or 0.5 s at 0.02 s each, by
  // which the turn must be over.
  Frames(20);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(flips, 1);
  // The flip mirrors x alone, from 1 to -1; the next flip brings it back to 1.
  EXPECT_FLOAT_EQ(item->transform()->localScale().x, -1);
  EXPECT_FLOAT_EQ(item->transform()->localScale().y, 1);

  item->Flip();
  Frames(25);
  EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1);
}

// ---- the selection protocol ----

class SelectionProtocolTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    token = TopRightPanel::setSprite.Add([this](std::shared_ptr<Sprite> s) {
      ++previews;
      lastPreview = s;
    });
    deselectToken = SelectedContainer::OnDeselectItems.Add([this] { ++deselects; });
  }
  // Both listeners capture this fixture and sit on static events. Left in place, they would be
  // called in later tests after the fixture is gone.
  void TearDown() override {
    TopRightPanel::setSprite.Remove(token);
    SelectedContainer::OnDeselectItems.Remove(deselectToken);
    EditingTest::TearDown();
  }
  SelectableItem* TappableProp(const char* name, Vec2 at) {
    SelectableItem* item = Prop(name, at);
    // The sprite is what lets a test tell a delivered preview from a null lastPreview.
    item->gameObject()->AddComponent<SelectableItemPress>()->previewSprite = std::make_shared<Sprite>();
    return item;
  }
  EventToken token = 0, deselectToken = 0;
  int previews = 0, deselects = 0;
  std::shared_ptr<Sprite> lastPreview;
};

TEST_F(SelectionProtocolTest, DoubleTapSelectsThroughTheWholeProtocol) {
  SelectableItem* other = TappableProp("ball", {-3, 0});
  auto* crateObject = new GameObject("crate");  // not yet in the history
  crateObject->transform()->SetParent(registry->transform());
  crateObject->AddComponent<BoxCollider2D>();
  auto* highlight = new GameObject("Selected");
  highlight->transform()->SetParent(crateObject->transform(), false);
  auto* crate = crateObject->AddComponent<SelectableItem>();
  crate->selectedImage = highlight;
  crateObject->AddComponent<SelectableItemPress>();
  Frames(1);
  other->selectedImage->SetActive(true);
  // Placed in the list directly with its highlight on, so the checks below can show that a single
  // selection clears both.
  multi->selectedObjects.emplace_back(other);
  std::vector<GameObject*> changes;
  registry->OnSelectedObjectChanged.Add([&](GameObject* g) { changes.push_back(g); });

  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(registry->selectedObject(), nullptr);  // one tap does not select
  Tap(ScreenOf({0, 0}));

  EXPECT_EQ(registry->selectedObject(), crateObject);
  EXPECT_EQ(registry->actualObject.Get(), crateObject);
  EXPECT_EQ(changes, (std::vector<GameObject*>{crateObject}));
  EXPECT_EQ(registry->addedObjects.back().Get(), crateObject);
  EXPECT_TRUE(Shown(crate->selectedImage));
  EXPECT_FALSE(Shown(other->selectedImage));
  EXPECT_TRUE(bar->Opened());
  // The crate's press component was given no sprite, yet the preview event is still raised once.
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(deselects, 1);
  EXPECT_TRUE(multi->selectedObjects.empty());

  // Selected for the first time, it joined the history: the next Undo takes it.
  registry->Undo();
  EXPECT_EQ(registry->selectedObject(), nullptr);
  EXPECT_FALSE(crateObject->activeSelf());
}

TEST_F(SelectionProtocolTest, TapsFartherApartThanTheWindowDoNotSelect) {
  // Without gravity the crate stays under the tap point during the 30 frame wait.
  TappableProp("crate", {0, 0})->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Frames(1);
  Tap(ScreenOf({0, 0}));
  Frames(30);  // 0.6 s of game time
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(registry->selectedObject(), nullptr);
  // Pairs with the late second tap, which therefore opened a new window instead of being
  // discarded.
  Tap(ScreenOf({0, 0}));
  EXPECT_NE(registry->selectedObject(), nullptr);
  EXPECT_NE(lastPreview, nullptr);
}

TEST_F(SelectionProtocolTest, SelectingAnotherObjectMovesTheHighlight) {
  SelectableItem* a = TappableProp("a", {-2, 0});
  SelectableItem* b = TappableProp("b", {2, 0});
  Frames(1);
  SelectableItemSelection::Select(a->gameObject(), nullptr);
  EXPECT_TRUE(Shown(a->selectedImage));
  SelectableItemSelection::Select(b->gameObject(), nullptr);
  EXPECT_FALSE(Shown(a->selectedImage));
  EXPECT_TRUE(Shown(b->selectedImage));
  EXPECT_EQ(registry->selectedObject(), b->gameObject());
}

TEST_F(SelectionProtocolTest, ADestroyedObjectIsNotSelected) {
  SelectableItem* a = TappableProp("a", {0, 0});
  Destroy(a->gameObject());
  // The pointer is still used after Destroy, with no frame in between, so Select has to recognise
  // an object already marked as destroyed.
  SelectableItemSelection::Select(a->gameObject(), nullptr);
  EXPECT_EQ(registry->selectedObject(), nullptr);
  EXPECT_EQ(previews, 0);
}

}  // namespace
}  // namespace game::test
