/*
 * Tests the smaller HUD parts one at a time: the auto-attack range display, the weapon activation
 * button, the lock highlight of the top-right panel, type registration and the titles of the
 * catalogue tabs. Most tests build just the objects they need from small helpers and then call the
 * component directly or run a frame. The catalogue test uses the full HUD instead, because it
 * reads the tabs of the left panel, and it restores the language afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "characters/player.h"
#include "editing/activate_button.h"
#include "editing/auto_attack_range.h"
#include "editing/items_panel_button.h"
#include "editing/left_panel.h"
#include "editing/selectable_item_player.h"
#include "editing/top_right_panel.h"
#include "foundation/localization/localization_system.h"
#include "platform/core/message.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_store.h"
#include "platform/ui/text.h"
#include "tests/editing/hud_fixture.h"

namespace game::test {
namespace {

// Counts the "Disable" messages that disarm an effect button.
class DisarmCounter : public Behaviour {
 public:
  int disarmed = 0;
  void Disable() { ++disarmed; }
  // Binds the method to the message name. Without this entry a "Disable" message would not reach
  // the counter and it would stay at 0.
  ENGINE_MESSAGES(DisarmCounter, Behaviour, MessageHandler("Disable", &DisarmCounter::Disable))
};

class HudSmallPartsTest : public EditingTest {
 protected:
  // A character prop with its selection item.
  GameObject* Fighter(const char* name, Vec2 at, float range) {
    auto* g = new GameObject(name);
    g->transform()->SetPosition(at);
    g->AddComponent<Player>()->AutoAttackRange = range;
    g->AddComponent<SelectableItemPlayer>();
    return g;
  }
  // Builds a display whose circle is a separate child. The display object carries the position and
  // the child carries the scale, so the tests read the two from different transforms.
  AutoAttackRange* Display() {
    auto* g = new GameObject("AutoAttackRange");
    g->AddComponent<SpriteRenderer>();
    auto* circle = new GameObject("Circle");
    circle->transform()->SetParent(g->transform(), false);
    auto* range = g->AddComponent<AutoAttackRange>();
    range->infoImage = circle->transform();
    return range;
  }
};

TEST_F(HudSmallPartsTest, ChangeRangeSetsTheRangeOfEveryRemainingFighter) {
  GameObject* a = Fighter("A", {0, 0}, 10);
  GameObject* gone = Fighter("Gone", {1, 0}, 10);
  GameObject* crate = Prop("Crate", {2, 0})->gameObject();
  Frames(1);
  AutoAttackRange* range = Display();
  range->AttachTarget(std::vector<Component*>{a->transform(), gone->transform(), crate->transform()});
  // Destroyed after it was attached, so the target list holds a dead reference when ChangeRange
  // runs. The call has to pass over it and still reach the others.
  DestroyImmediate(gone);

  range->ChangeRange(14);

  EXPECT_FLOAT_EQ(a->GetComponent<Player>()->AutoAttackRange, 14);
  EXPECT_FLOAT_EQ(a->GetComponent<SelectableItemPlayer>()->CurrentAutoAttackRange, 14);
  // The crate has no Player, so its range stays at 0 although it was attached with the fighters.
  EXPECT_FLOAT_EQ(crate->GetComponent<SelectableItem>()->CurrentAutoAttackRange, 0);
}

TEST_F(HudSmallPartsTest, TheDisplayFollowsTheFirstRemainingTargetAndScalesToItsRange) {
  GameObject* a = Fighter("A", {3, 4}, 5);
  GameObject* b = Fighter("B", {-2, 1}, 8);
  AutoAttackRange* range = Display();
  range->radiusMultiplier = 2;
  range->scale = {1, 0.5f, 1};
  range->AttachTarget(std::vector<Component*>{a->transform(), b->transform()});
  Frames(1);
  EXPECT_FLOAT_EQ(range->transform()->position().x, 3);
  EXPECT_FLOAT_EQ(range->transform()->position().y, 4);
  // The circle's scale is range times radiusMultiplier times scale on each axis: 5 * 2 * 1 = 10
  // across and 5 * 2 * 0.5 = 5 up.
  EXPECT_FLOAT_EQ(range->infoImage->localScale().x, 10);
  EXPECT_FLOAT_EQ(range->infoImage->localScale().y, 5);

  // Removing the first target makes B the first one left. The next frame drops the dead entry,
  // moves the display to B and rescales it to 8 * 2 = 16.
  DestroyImmediate(a);
  Frames(1);
  ASSERT_EQ(range->Target.size(), 1u);
  EXPECT_FLOAT_EQ(range->transform()->position().x, -2);
  EXPECT_FLOAT_EQ(range->infoImage->localScale().x, 16);

  // With no target left the display stays where it is.
  DestroyImmediate(b);
  Frames(1);
  EXPECT_TRUE(range->Target.empty());
  EXPECT_FLOAT_EQ(range->transform()->position().x, -2);
}

TEST_F(HudSmallPartsTest, TheSecondMapTintsTheCircle) {
  for (int map : {0, 1}) {
    // The map number is saved before the display is built and run. The green channel shows the
    // tint: the red second colour has none, while an untinted sprite has 1.
    SaveStore::Save("SelectedMap", map);
    AutoAttackRange* range = Display();
    range->secondColor = Color{1, 0, 0, 1};
    Frames(1);
    EXPECT_EQ(range->GetComponent<SpriteRenderer>()->color.g, map == 1 ? 0.f : 1.f) << "map " << map;
  }
}

TEST_F(HudSmallPartsTest, ActivateWeaponCollectsTheMeleeWeaponsInReach) {
  auto weapon = [](const char* name, const char* tag, Vec2 at) {
    auto* g = new GameObject(name);
    g->tag = tag;
    g->transform()->SetPosition(at);
    g->AddComponent<CircleCollider2D>();
    return g;
  };
  auto* button = (new GameObject("ActivateButton"))->AddComponent<ActivateButton>();
  // With a weapon in the scene but no character yet, the call returns an empty list and leaves
  // actualCharacter unset.
  weapon("Sword", "MeleeWeapon", {5, 0});
  EXPECT_TRUE(button->ActivateWeapon().empty());
  EXPECT_FALSE(button->actualCharacter);

  GameObject* fighter = Fighter("A", {0, 0}, 10);
  auto* hand = new GameObject("hand");
  hand->transform()->SetParent(fighter->transform(), false);
  fighter->GetComponent<Player>()->hand = hand;
  // Both distance and tag decide. The axe at 90 is in reach and the sword at 150 is not, although
  // the fighter's own attack range is 10. The stick lies closest but has the wrong tag.
  GameObject* axe = weapon("Axe", "MeleeWeapon", {0, 90});
  weapon("FarSword", "MeleeWeapon", {150, 0});
  weapon("Stick", "Untagged", {2, 0});
  Frames(1);
  std::vector<std::string> names;
  for (Collider2D* c : button->ActivateWeapon()) names.push_back(c->gameObject()->name);
  // Sorted so that the comparison does not depend on the order in which the colliders are found.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Axe", "Sword"}));
  EXPECT_EQ(button->actualCharacter.Get(), fighter->GetComponent<Player>());
  EXPECT_EQ(axe->transform()->parent(), hand->transform()) << "attached to the character's hand";
  EXPECT_EQ(axe->transform()->position(), hand->transform()->position());
}

TEST_F(HudSmallPartsTest, ThePlainComponentsAreRegistered) {
  // These strings are lookup keys, so each must match the registered name letter for letter,
  // "UpdateManger" included.
  for (const char* name : {"Panel", "UpdateManger", "AutoAttackRange", "ActivateButton"})
    EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
}

TEST_F(HudSmallPartsTest, SetHighLockLightedTogglesTheHighlightsAndDisarmsTheEffects) {
  auto* panel = (new GameObject("TopRightPanel"))->AddComponent<TopRightPanel>();
  auto image = [](const char* name) { return (new GameObject(name))->AddComponent<Image>(); };
  panel->lockButtonActivateImage = image("Lock");
  panel->activateButtonActivateImage = image("Activate");
  auto* effect = (new GameObject("Effect"))->AddComponent<DisarmCounter>();
  panel->selectableEffectSpawns = {effect->gameObject()};
  // The two images start in opposite states, lock off and activate on, so the first call has to
  // change both.
  panel->lockButtonActivateImage->gameObject()->SetActive(false);

  panel->SetHighLockLighted();
  EXPECT_TRUE(panel->locked);
  EXPECT_TRUE(panel->lockButtonActivateImage->gameObject()->activeSelf());
  EXPECT_FALSE(panel->activateButtonActivateImage->gameObject()->activeSelf());
  panel->SetHighLockLighted();
  EXPECT_FALSE(panel->locked);
  EXPECT_FALSE(panel->lockButtonActivateImage->gameObject()->activeSelf());
  // The effect receives the message on each call, when locking as well as when unlocking, hence 2.
  EXPECT_EQ(effect->disarmed, 2);
}

class CatalogueTabTitleTest : public HudTest {
 protected:
  // The test stores another language. Without this reset the key and the applied language would
  // carry over into later tests.
  void TearDown() override {
    Preferences::DeleteKey(LocalizationSystem::LanguageSave);
    LocalizationSystem::SetCurrentLanguage();
    HudTest::TearDown();
  }
};

TEST_F(CatalogueTabTitleTest, TabAndGridTitlesFollowALanguageChange) {
  // The tab is found by its localization key, which stays the same in each language, not by its
  // visible title. Empty references in the list are skipped.
  ItemsPanelButton* props = nullptr;
  for (const Ref<ItemsPanelButton>& tab : hud.leftPanel->_panelButtons)
    if (tab && tab->LocalizedString.key == "tab_props") props = tab.Get();
  ASSERT_NE(props, nullptr);
  Text* title = props->transform()->Find("Title")->gameObject()->GetComponent<Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Props");

  props->ClearGrid();
  Frames(1);
  // Read after ClearGrid and one frame. The same pointer is read again after the switch, so the
  // existing label has to change its text in place.
  Text* gridTitle = props->gridTitle.Get();
  ASSERT_NE(gridTitle, nullptr);
  EXPECT_EQ(gridTitle->text, "Props");

  Preferences::SetInt(LocalizationSystem::LanguageSave, 1);
  // No frame runs between this call and the checks, so the titles must be updated within the call
  // itself.
  LocalizationSystem::SetCurrentLanguage();
  EXPECT_EQ(title->text, "Предметы");
  EXPECT_EQ(gridTitle->text, "Предметы");
}

}  // namespace
}  // namespace game::test
