/*
 * Checks that members of one team stop colliding with each other and start again when one leaves.
 * The tests fill a team list of the registry by hand, call DisableCollisionBetweenTeam and read
 * the ignore flag of each pair of box colliders from the physics engine. Requests per pair are
 * also counted in IgnoreCollisionStackController, whose state is shared and therefore cleared
 * after each test.
 */
#include "characters/player.h"
#include "foundation/collision/ignore_collision_stack_controller.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "tests/editing/editing_fixture.h"

namespace game::test {
namespace {

class RegistryTeamCollisionTest : public EditingTest {
 protected:
  // A prop that is also a character.
  GameObject* Character(const char* name, Vec2 at) {
    GameObject* g = Prop(name, at)->gameObject();
    g->AddComponent<Player>();
    return g;
  }
  void TearDown() override {
    // The counts are static and would outlast the test. They are cleared while the colliders of
    // the scene still exist, before the base teardown.
    IgnoreCollisionStackController::Clear();
    EditingTest::TearDown();
  }
  static bool Ignored(GameObject* a, GameObject* b) {
    return Physics2D::GetIgnoreCollision(a->GetComponent<BoxCollider2D>(), b->GetComponent<BoxCollider2D>());
  }
};

TEST_F(RegistryTeamCollisionTest, EveryPairOfMembersStopsColliding) {
  GameObject* a = Character("A", {0, 0});
  GameObject* b = Character("B", {3, 0});
  GameObject* c = Character("C", {6, 0});
  Frames(1);
  registry->greenTeamObjects = {a, b, c};

  registry->DisableCollisionBetweenTeam(Player::Team::Green);
  registry->DisableCollisionBetweenTeam(Player::Team::Green);  // pairs already made are not requested again

  EXPECT_TRUE(Ignored(a, b));
  EXPECT_TRUE(Ignored(b, c));
  EXPECT_TRUE(Ignored(a, c));
  // One request after two calls. A count of 2 would mean that the second call had stacked another
  // request on the same pair.
  EXPECT_EQ(IgnoreCollisionStackController::Count(a->GetComponent<BoxCollider2D>(), c->GetComponent<BoxCollider2D>()),
            1);
}

TEST_F(RegistryTeamCollisionTest, PropsPairTooAndDestroyedMembersAreDropped) {
  GameObject* prop = Prop("Crate", {0, 0})->gameObject();
  GameObject* gone = Character("Gone", {3, 0});
  GameObject* b = Character("B", {6, 0});
  GameObject* c = Prop("C", {9, 0})->gameObject();
  Frames(1);
  registry->redTeamObjects = {prop, gone, b, c};
  // The dead entry sits between live ones, so pairing must carry on past it. The list shrinks from
  // four to three.
  DestroyImmediate(gone);

  registry->DisableCollisionBetweenTeam(Player::Team::Red);

  ASSERT_EQ(registry->redTeamObjects.size(), 3u);
  EXPECT_TRUE(Ignored(prop, b));
  EXPECT_TRUE(Ignored(b, c));
  EXPECT_TRUE(Ignored(prop, c));
}

TEST_F(RegistryTeamCollisionTest, ALeavingMemberCollidesWithEveryFormerMateAgain) {
  GameObject* a = Character("A", {0, 0});
  GameObject* b = Character("B", {3, 0});
  GameObject* c = Character("C", {6, 0});
  Frames(1);
  registry->redTeamObjects = {a, b, c};
  registry->DisableCollisionBetweenTeam(Player::Team::Red);

  // Of the three pairs, the two that include b are released, and the pair of a and c stays
  // ignored.
  registry->ClearTeamsList(b);

  EXPECT_FALSE(Ignored(a, b));
  EXPECT_FALSE(Ignored(b, c));
  EXPECT_TRUE(Ignored(a, c));
}

TEST_F(RegistryTeamCollisionTest, NoTeamChangesNothing) {
  GameObject* a = Character("A", {0, 0});
  GameObject* b = Character("B", {3, 0});
  Frames(1);
  registry->redTeamObjects = {a, b};
  // The red list is filled, so this shows that None does not fall back on another team's members.
  registry->DisableCollisionBetweenTeam(Player::Team::None);
  EXPECT_FALSE(Ignored(a, b));
}

}  // namespace
}  // namespace game::test
