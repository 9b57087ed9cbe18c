#include "characters/player.h"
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
  static bool Ignored(GameObject* a, GameObject* b) {
    return Physics2D::GetIgnoreCollision(a->GetComponent<BoxCollider2D>(), b->GetComponent<BoxCollider2D>());
  }
};

TEST_F(RegistryTeamCollisionTest, OnlyNeighbouringMembersStopColliding) {
  GameObject* a = Character("A", {0, 0});
  GameObject* b = Character("B", {3, 0});
  GameObject* c = Character("C", {6, 0});
  Frames(1);
  registry->greenTeamObjects = {a, b, c};

  registry->DisableCollisionBetweenTeam(Player::Team::Green);

  EXPECT_TRUE(Ignored(a, b));
  EXPECT_TRUE(Ignored(b, c));
  EXPECT_FALSE(Ignored(a, c));
}

TEST_F(RegistryTeamCollisionTest, PropsPairNothingAndDestroyedMembersAreDropped) {
  GameObject* prop = Prop("Crate", {0, 0})->gameObject();
  GameObject* gone = Character("Gone", {3, 0});
  GameObject* b = Character("B", {6, 0});
  GameObject* c = Prop("C", {9, 0})->gameObject();
  Frames(1);
  registry->redTeamObjects = {prop, gone, b, c};
  DestroyImmediate(gone);

  registry->DisableCollisionBetweenTeam(Player::Team::Red);

  ASSERT_EQ(registry->redTeamObjects.size(), 3u);
  EXPECT_FALSE(Ignored(prop, b));
  EXPECT_TRUE(Ignored(b, c));
}

TEST_F(RegistryTeamCollisionTest, NoTeamChangesNothing) {
  GameObject* a = Character("A", {0, 0});
  GameObject* b = Character("B", {3, 0});
  Frames(1);
  registry->redTeamObjects = {a, b};
  registry->DisableCollisionBetweenTeam(Player::Team::None);
  EXPECT_FALSE(Ignored(a, b));
}

}  // namespace
}  // namespace game::test
