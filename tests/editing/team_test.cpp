// Team commands of the action bar, the collisions between team mates and the team panel.
#include "characters/player.h"
#include "editing/selectable_item_player.h"
#include "editing/team_panel.h"
#include "foundation/collision/ignore_collision_stack_controller.h"
#include "platform/physics/physics2d.h"
#include "tests/editing/editing_fixture.h"

namespace game::test {
namespace {

using Team = Player::Team;

// Checks that a team command keeps the member's team, the registry's lists, the badges and the
// ignored collisions in step. Characters are built here as static boxes with three hidden badges,
// while the crates from the editing fixture fall and so show collisions by where they come to
// rest. A command acts on the object it is given or, without one, on the current selection. Tests
// run a frame after making objects and before giving them a team, so that their components have
// started.
class TeamTest : public EditingTest {
 protected:
  // A character with its team badges (no segments: it stays a plain box body).
  GameObject* Character(const char* name, Vec2 at) {
    auto* g = new GameObject(name);
    g->transform()->SetParent(registry->transform());
    g->transform()->SetPosition(at);
    g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    g->AddComponent<BoxCollider2D>();
    auto* player = g->AddComponent<Player>();
    // Loops over the addresses of the three badge fields, so that the assignment at the end fills
    // the player's own references.
    for (Ref<GameObject>* badge : {&player->redTeam, &player->greenTeam, &player->yellowTeam}) {
      auto* b = new GameObject("Badge");
      b->transform()->SetParent(g->transform(), false);
      // Badges start hidden, so a badge found active later was turned on by the team command.
      b->SetActive(false);
      *badge = b;
    }
    g->AddComponent<SelectableItemPlayer>();
    // Registers the character explicitly; being a child of the registry's object is not relied on.
    registry->AddObject(g);
    return g;
  }
  static Team TeamOf(GameObject* g) { return g->GetComponent<Player>()->team; }
  static bool Ignored(GameObject* a, GameObject* b) {
    return Physics2D::GetIgnoreCollision(a->GetComponent<BoxCollider2D>(), b->GetComponent<BoxCollider2D>());
  }
  static void Ground() {
    auto* g = new GameObject("Ground");
    g->transform()->SetPosition({0, -5, 0});
    g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    // Centred at -5 and 1 high, the ground has its top at -4.5. A crate of height 1 rests on it at
    // -4, and one on top of that crate at -3.
    g->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  }
  static float Y(GameObject* g) { return g->transform()->position().y; }
};

TEST_F(TeamTest, PressingTheCurrentTeamAgainLeavesIt) {
  GameObject* c = Character("Fighter", {0, 0});
  Frames(1);
  registry->SetSelectedObject(c);

  // No object is passed, so the command falls back to the selected one.
  bar->SetTeam(Team::Red);
  EXPECT_EQ(TeamOf(c), Team::Red);
  ASSERT_EQ(registry->redTeamObjects.size(), 1u);
  EXPECT_TRUE(c->GetComponent<Player>()->redTeam->activeSelf());

  bar->SetTeam(Team::Red);
  EXPECT_EQ(TeamOf(c), Team::None);
  EXPECT_TRUE(registry->redTeamObjects.empty());
}

TEST_F(TeamTest, TwoSelectedCharactersOneRedOneWithoutTeam) {
  GameObject* red = Character("Red", {0, 0});
  GameObject* none = Character("None", {3, 0});
  Frames(1);
  // Naming the object gives it a team before anything is selected, which leaves the other
  // character without one.
  bar->SetTeam(Team::Red, red);
  multi->AddInList(red);
  multi->AddInList(none);

  // The toggle is decided for each character by itself: the red one already has this team and
  // leaves, while the other joins. The list still holds one entry, but a different one.
  bar->SetTeam(Team::Red);

  EXPECT_EQ(TeamOf(red), Team::None);
  EXPECT_EQ(TeamOf(none), Team::Red);
  ASSERT_EQ(registry->redTeamObjects.size(), 1u);
  EXPECT_EQ(registry->redTeamObjects[0].Get(), none);
}

TEST_F(TeamTest, SwitchingTeamMovesTheMemberBetweenLists) {
  GameObject* c = Character("Fighter", {0, 0});
  Frames(1);
  bar->SetTeam(Team::Green, c);
  bar->SetTeam(Team::Yellow, c);
  EXPECT_EQ(TeamOf(c), Team::Yellow);
  // Joining the new team has to take the member off the old list first, or it would count for both
  // teams.
  EXPECT_TRUE(registry->greenTeamObjects.empty());
  EXPECT_EQ(registry->yellowTeamObjects.size(), 1u);
}

TEST_F(TeamTest, AnObjectWithoutSelectableItemIsIgnored) {
  auto* plain = new GameObject("Plain");
  int raised = 0;
  BottomLeftPanel::OnSetTeam.Add([&raised] { ++raised; });

  // Neither call may reach the event: one object lacks the selectable item, and the other is null.
  bar->SetTeam(Team::Red, plain);
  bar->SetTeam(Team::Red, nullptr);

  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(registry->redTeamObjects.empty());
}

TEST_F(TeamTest, EveryPairOfMatesIgnoresEachOther) {
  Ground();
  // Stacked crates: with only neighbours ignoring each other the top one would land on the bottom one.
  GameObject* a = Prop("A", {0, 0})->gameObject();
  GameObject* b = Prop("B", {0, 1.5f})->gameObject();
  GameObject* c = Prop("C", {0, 3})->gameObject();
  Frames(1);
  for (GameObject* g : {a, b, c}) bar->SetTeam(Team::Green, g);

  // Covers the pair that is not adjacent as well, a with c. A count of 1 per pair means it was
  // ignored once, so a single leave can bring it back to 0.
  for (auto [x, y] : {std::pair{a, b}, {b, c}, {a, c}}) {
    EXPECT_TRUE(Ignored(x, y));
    EXPECT_EQ(IgnoreCollisionStackController::Count(x->GetComponent<BoxCollider2D>(), y->GetComponent<BoxCollider2D>()),
              1);
  }
  Frames(150);
  // The crates pass through each other and share one resting height. If they still collided they
  // would stack at about -4, -3 and -2.
  EXPECT_NEAR(Y(a), -4, 0.1f);
  EXPECT_NEAR(Y(b), -4, 0.1f);
  EXPECT_NEAR(Y(c), -4, 0.1f);
}

TEST_F(TeamTest, LeavingOrSwitchingTeamRestoresCollisionWithFormerMates) {
  Ground();
  // The first crate lies on the ground, the second hangs above it, and the third stands aside as a
  // mate that does not move.
  GameObject* a = Prop("A", {0, -4})->gameObject();
  GameObject* b = Prop("B", {0, -2})->gameObject();
  GameObject* c = Prop("C", {5, -4})->gameObject();
  Frames(1);
  for (GameObject* g : {a, b, c}) bar->SetTeam(Team::Red, g);
  ASSERT_TRUE(Ignored(a, b));

  // Only the pairs that include the switched crate are restored; the two that stay red must go on
  // ignoring each other.
  bar->SetTeam(Team::Yellow, b);
  EXPECT_FALSE(Ignored(a, b));
  EXPECT_FALSE(Ignored(b, c));
  EXPECT_TRUE(Ignored(a, c));
  Frames(100);
  EXPECT_NEAR(Y(b), -3, 0.1f);  // rests on a again

  GameObject* d = Character("D", {5, 0});
  Frames(1);
  bar->SetTeam(Team::Red, d);
  bar->SetTeam(Team::Red, d);  // the character leaves
  // One join and one leave must cancel out: the pair collides again and its count is back at 0.
  EXPECT_FALSE(Ignored(a, d));
  EXPECT_EQ(IgnoreCollisionStackController::Count(a->GetComponent<BoxCollider2D>(), d->GetComponent<BoxCollider2D>()),
            0);
}

TEST_F(TeamTest, TheTeamButtonOpensAndClosesTheChooserRow) {
  GameObject* c = Character("Fighter", {0, 0});
  Frames(1);
  registry->SetSelectedObject(c);
  bar->setTeamPanel = new GameObject("Chooser");
  // Hidden to begin with, so the first call opens the row and the second closes it. The item's
  // flag must change together with the panel.
  bar->setTeamPanel->SetActive(false);
  auto* item = c->GetComponent<SelectableItem>();

  bar->OpenCloseSetTeam();
  EXPECT_TRUE(item->SetTeamEnabled);
  EXPECT_TRUE(bar->setTeamPanel->activeSelf());
  bar->OpenCloseSetTeam();
  EXPECT_FALSE(item->SetTeamEnabled);
  EXPECT_FALSE(bar->setTeamPanel->activeSelf());
}

TEST_F(TeamTest, TeamSpriteIsTheImageOnTheChoosersFirstChild) {
  // The button has no image of its own here, so the sprite can only come from its child. Red has
  // no chooser assigned and None has no button, and both give null.
  auto* chooser = (new GameObject("Green"))->AddComponent<Button>();
  auto* icon = new GameObject("Icon");
  icon->transform()->SetParent(chooser->transform(), false);
  auto sprite = std::make_shared<Sprite>();
  icon->AddComponent<Image>()->sprite = sprite;
  bar->greenTeam = chooser;

  EXPECT_EQ(bar->GetTeamSprite(Team::Green), sprite);
  EXPECT_EQ(bar->GetTeamSprite(Team::Red), nullptr);
  EXPECT_EQ(bar->GetTeamSprite(Team::None), nullptr);
}

// Adds a team panel with one button per team. The buttons are assigned before the first frame, so
// the panel finds them when it starts.
class TeamPanelTest : public TeamTest {
 protected:
  void SetUp() override {
    TeamTest::SetUp();
    auto* row = new GameObject("TeamPanel");
    auto button = [row](const char* name) {
      auto* g = new GameObject(name);
      g->transform()->SetParent(row->transform(), false);
      return g->AddComponent<Button>();
    };
    red = button("Red");
    yellow = button("Yellow");
    green = button("Green");
    panel = row->AddComponent<TeamPanel>();
    panel->redTeamButton = red;
    panel->yellowTeamButton = yellow;
    panel->greenTeamButton = green;
    Frames(1);
  }
  static bool Visible(Button* b) { return b->gameObject()->activeSelf(); }
  TeamPanel* panel = nullptr;
  Button *red = nullptr, *yellow = nullptr, *green = nullptr;
};

TEST_F(TeamPanelTest, ButtonsFollowTheTeamLists) {
  // The buttons were created active, so being hidden here shows that the panel has already applied
  // the empty lists.
  EXPECT_FALSE(Visible(red));
  EXPECT_FALSE(Visible(yellow));
  EXPECT_FALSE(Visible(green));

  GameObject* c = Character("Fighter", {0, 0});
  Frames(1);
  bar->SetTeam(Team::Red, c);
  EXPECT_TRUE(Visible(red));
  EXPECT_FALSE(Visible(green));

  bar->SetTeam(Team::Red, c);
  EXPECT_FALSE(Visible(red));
}

TEST_F(TeamPanelTest, ATeamButtonSelectsTheLiveMembers) {
  GameObject* a = Prop("A", {0, 0})->gameObject();
  GameObject* gone = Prop("Gone", {2, 0})->gameObject();
  GameObject* b = Prop("B", {4, 0})->gameObject();
  GameObject* other = Prop("Other", {6, 0})->gameObject();
  Frames(1);
  for (GameObject* g : {a, gone, b}) bar->SetTeam(Team::Green, g);
  bar->SetTeam(Team::Red, other);
  // A red object is selected beforehand, so the test also shows that the button replaces the
  // selection instead of adding to it.
  multi->AddInList(other);
  // Destroyed while still listed as green. Of the three members two must remain, both in the list
  // and in the selection, in the order in which they joined.
  DestroyImmediate(gone);

  green->Press();

  EXPECT_EQ(registry->greenTeamObjects.size(), 2u);
  ASSERT_EQ(multi->selectedObjects.size(), 2u);
  EXPECT_EQ(multi->selectedObjects[0]->gameObject(), a);
  EXPECT_EQ(multi->selectedObjects[1]->gameObject(), b);
}

}  // namespace
}  // namespace game::test
