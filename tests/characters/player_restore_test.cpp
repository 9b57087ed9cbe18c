/*
 * Takes a character through a save, an immediate destroy and a load, and checks what survives and
 * what is rebuilt. The restore tests share one order: change the live character, call SaveAndLoad,
 * assert that a Player came back, then step three frames before reading the result. A second group
 * selects a character by simulated taps; its SetUp builds the scene, and its camera turns segment
 * positions into the screen points that are pressed.
 */
#include <gtest/gtest.h>

#include "editing/bottom_left_panel.h"
#include "editing/selectable_item_player.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_module.h"
#include "tests/characters/character_fixture.h"

namespace game::test {
namespace {

// Saves the character's tree, destroys it and loads it back under the registry.
Player* SaveAndLoad(TestCharacter& t, SceneObjectsContainer* registry) {
  SaveStore::SaveObjectTree("character", t.root());
  // The old character is gone before the load starts, so callers must not use t's pointers
  // afterwards; they go on with the returned Player.
  DestroyImmediate(t.root());
  // Emptied between save and load, so that the load does not rest on what the save left in the
  // cache.
  SaveStore::ClearCache();
  GameObject* loaded = SaveStore::LoadObjectTree("character", registry->transform());
  // Null when nothing was loaded or the loaded root has no Player, which is why callers assert
  // before stepping frames.
  return loaded ? loaded->GetComponent<Player>() : nullptr;
}

TEST_F(CharacterTest, RestoredCharacterKeepsItsHealthAndTeam) {
  TestCharacter t = ReadyCharacter();
  t.player->health = 40;
  t.player->team = Player::Team::Red;
  Player* p = SaveAndLoad(t, registry);
  ASSERT_NE(p, nullptr);
  Frames(3);
  // Only the current health was set to 40 before the save, yet the maximum and the default are 40
  // as well: the restored health becomes the new full health.
  EXPECT_FLOAT_EQ(p->maxHealth, 40);
  EXPECT_FLOAT_EQ(p->_defaultHealth, 40);
  EXPECT_EQ(p->team, Player::Team::Red);
  EXPECT_TRUE(p->isAlive);
  ASSERT_EQ(p->hips.size(), 4u);
  for (const Ref<BalanceHip>& hip : p->hips) {
    ASSERT_TRUE(hip);
    // The back reference must lead to the loaded Player, not to the destroyed one.
    EXPECT_EQ(hip->player.Get(), p);
  }
  EXPECT_NE(p->healthSlider.Get(), nullptr);
  EXPECT_EQ(p->_defaultMassList.size(), 4u);
}

// A red character saved and loaded rejoins the red team through the action bar: the registry's list, its
// badge and no collisions with its team mate.
TEST_F(CharacterTest, RestoredCharacterRejoinsItsTeamThroughTheActionBar) {
  (new GameObject("BottomLeftPanel"))->AddComponent<BottomLeftPanel>();
  // Adding the panel fills this static hook. The team changes below go through it, so the test
  // stops here if it is empty.
  ASSERT_TRUE(BottomLeftPanel::SetTeamAction);
  // The badge hangs below the first hip, so it belongs to the tree that is saved and loaded with
  // its character. It starts hidden.
  auto withBadge = [](TestCharacter& c) {
    c.root()->AddComponent<SelectableItemPlayer>();
    auto* badge = new GameObject("TeamRed");
    badge->transform()->SetParent(c.hips[0]->transform(), false);
    badge->SetActive(false);
    c.player->redTeam = badge;
  };
  TestCharacter mate = ReadyCharacter({-5, 5});
  TestCharacter t = ReadyCharacter({5, 5});
  withBadge(mate);
  withBadge(t);
  Frames(1);
  for (TestCharacter* c : {&mate, &t}) BottomLeftPanel::SetTeamAction(Player::Team::Red, c->root());
  ASSERT_EQ(registry->redTeamObjects.size(), 2u);
  int teamChanges = 0;
  // Added after the two team changes above, so it counts those that come with the load.
  EventToken token = BottomLeftPanel::OnSetTeam.Add([&teamChanges] { ++teamChanges; });

  Player* p = SaveAndLoad(t, registry);
  ASSERT_NE(p, nullptr);
  Frames(3);
  EXPECT_EQ(p->team, Player::Team::Red);
  EXPECT_TRUE(p->redTeam->activeSelf()) << "the badge shows again";
  // The callback refers to a local counter while the event is static, so it is taken off before
  // the counter goes out of scope.
  BottomLeftPanel::OnSetTeam.Remove(token);
  EXPECT_GE(teamChanges, 1);
  // The list may still hold an empty reference to the destroyed character. Live entries alone are
  // compared, in order: the mate first, then the loaded character.
  std::vector<GameObject*> red;
  for (const Ref<GameObject>& g : registry->redTeamObjects)
    if (g) red.push_back(g.Get());
  EXPECT_EQ(red, (std::vector<GameObject*>{mate.root(), p->gameObject()}));
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(p->hips[0]->_collider.Get(), mate.hips[2]->_collider.Get()))
      << "team mates do not collide";
}

TEST_F(CharacterTest, CharacterSavedDeadDiesAgainAfterLoad) {
  SetSetting(SettingsKeys::Disappear, 0);
  TestCharacter t = ReadyCharacter();
  t.player->Die();
  Frames(1);
  Player* p = SaveAndLoad(t, registry);
  ASSERT_NE(p, nullptr);
  int died = 0;
  // Listens before the first frame after the load, so a count of exactly one shows that the death
  // is raised in those frames and not repeated.
  p->OnPlayerDied.Add([&] { ++died; });
  Frames(3);
  EXPECT_EQ(died, 1);
  EXPECT_FALSE(p->isAlive);
  // The bar is expected to be inactive, so the search has to include inactive objects.
  auto* savedBar = p->GetComponentInChildren<HealthBar>(true);
  ASSERT_NE(savedBar, nullptr);
  EXPECT_FALSE(savedBar->gameObject()->activeSelf());
  for (const Ref<BalanceHip>& hip : p->hips) EXPECT_FALSE(hip->enabled());
}

TEST_F(CharacterTest, RestoredTeamOutOfRangeReadsAsNoTeam) {
  TestCharacter t = ReadyCharacter();
  t.player->team = static_cast<Player::Team>(9);
  // Capturing starts before the load, because the message about the refused value 9 may come at
  // any point from there on.
  LogCapture log;
  Player* p = SaveAndLoad(t, registry);
  ASSERT_NE(p, nullptr);
  Frames(3);
  EXPECT_EQ(p->team, Player::Team::None);
  EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(CharacterTest, MagicClothesReplayTheirResistance) {
  TestCharacter t = MakeCharacter({0, 5});
  // Set before the frames run, since the resistance is derived from it during them: 4 ends as All.
  t.player->magicClothes = 4;
  Frames(3);
  EXPECT_EQ(t.player->resistanceType, Player::ResistanceType::All);
}

// Selection by double tap through the segments, with a camera, an event system and the action bar.
class CharacterSelectionTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    UiModule::Install();
    auto* cam = new GameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    (new GameObject("EventSystem"))->AddComponent<EventSystem>();
    auto* barObject = new GameObject("BottomLeftPanel");
    bar = barObject->AddComponent<BottomLeftPanel>();
    // The registry gets its panel before the character is made and before any tap.
    registry->bottomLeftPanel = bar;
    t = ReadyCharacter({0, 2});
    t.root()->AddComponent<SelectableItemPlayer>();
    auto* common = t.root()->AddComponent<BoxCollider2D>();
    common->SetSize({1, 4});
    // The box is 4 high and centred 1.5 below the root, so in local terms it reaches from -3.5 to
    // 0.5.
    common->SetOffset({0, -1.5f});
    t.player->commonCollider = common;
    Frames(2);
  }
  // Press and release each get a frame of their own, so one tap takes two frames.
  void Tap(Vec2 world) {
    Vec3 s = camera->WorldToScreenPoint(world);
    Input::PushMouseButton(0, true, {s.x, s.y});
    Frames(1);
    Input::PushMouseButton(0, false, {s.x, s.y});
    Frames(1);
  }
  // Reads the position at the time of the call, so a tap still hits a segment that has moved since
  // SetUp.
  Vec2 SegmentAt(int i) const {
    Vec3 p = t.hips[i]->transform()->position();
    return {p.x, p.y};
  }
  Camera* camera = nullptr;
  BottomLeftPanel* bar = nullptr;
  TestCharacter t;
};

TEST_F(CharacterSelectionTest, TwoTapsWithinTheTimerSelect) {
  Tap(SegmentAt(0));
  EXPECT_NE(registry->selectedObject(), t.root());
  // The first tap selects nothing; it only sets the flag that the second tap needs.
  EXPECT_TRUE(t.player->clickedOnce);
  Seconds(0.4f);
  Tap(SegmentAt(2));  // any segment of the same character
  EXPECT_EQ(registry->selectedObject(), t.root());
  EXPECT_EQ(registry->actualObject.Get(), t.root());
  EXPECT_TRUE(bar->Opened());
}

TEST_F(CharacterSelectionTest, TwoTapsTooFarApartDoNotSelect) {
  Tap(SegmentAt(0));
  Seconds(1);
  // The flag has run out after a second, so the next tap counts as a first one again.
  EXPECT_FALSE(t.player->clickedOnce);
  Tap(SegmentAt(0));
  EXPECT_NE(registry->selectedObject(), t.root());
}

TEST_F(CharacterSelectionTest, WhilePausedTheWholeBodyColliderSelects) {
  Time::timeScale = 0;
  Frames(2);
  // With time stopped the segments' own colliders are off, and the taps below have to land on
  // commonCollider.
  EXPECT_FALSE(t.hips[0]->_collider->enabled());
  Tap(SegmentAt(1));
  Tap(SegmentAt(1));
  EXPECT_EQ(registry->selectedObject(), t.root());
}

}  // namespace
}  // namespace game::test
