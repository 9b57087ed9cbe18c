// Poses between transforms and bodies when little changes between steps: bodies carried by a parent
// transform, sleeping and static bodies below moving ones, and break thresholds changed on a built joint.
#include "platform/physics/hinge_joint2d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

using PhysicsPoseSyncTest = PhysicsTest;

class BreakCount : public Behaviour {
 public:
  void OnJointBreak2D(Joint2D*) override { ++count; }
  int count = 0;
};

TEST_F(PhysicsPoseSyncTest, MovedParentCarriesItsSleepingChildBody) {
  GameObject* holder = Make("holder", {0, 0});
  Rigidbody2D* rb = Box({2, 1});
  rb->transform()->SetParent(holder->transform());
  rb->SetGravityScale(0);
  Steps(60);  // at rest long enough to sleep
  ASSERT_FALSE(rb->IsAwake());
  holder->transform()->SetPosition({3, -1});
  Steps(1);
  EXPECT_NEAR(rb->position().x, 5, 1e-4f);
  EXPECT_NEAR(rb->position().y, 0, 1e-4f);
  EXPECT_NEAR(rb->transform()->position().x, 5, 1e-4f);
  Steps(5);  // written back where the body is, not pushed again
  EXPECT_NEAR(rb->transform()->position().x, 5, 1e-4f);
  EXPECT_NEAR(rb->transform()->position().y, 0, 1e-4f);
}

// A parent that follows its child (a character's root) moves and puts the child back where it was: the
// body keeps sleeping where it lies. Putting it anywhere else wakes it there.
TEST_F(PhysicsPoseSyncTest, ChildPutBackInPlaceKeepsSleeping) {
  Ground();
  GameObject* holder = Make("holder", {0, 0});
  Rigidbody2D* rb = Box({2, 0.5f});
  rb->transform()->SetParent(holder->transform());
  rb->transform()->SetRotation(30);
  Steps(80);
  ASSERT_FALSE(rb->IsAwake());
  Vec3 at = rb->transform()->position();
  float turned = rb->rotation();
  for (int i = 0; i < 10; ++i) {
    holder->transform()->SetPosition({0.3f * i, 0.1f * i});
    rb->transform()->SetPosition(at);
    Steps(1);
    ASSERT_FALSE(rb->IsAwake()) << "move " << i;
  }
  EXPECT_NEAR(rb->position().x, at.x, 1e-4f);
  EXPECT_NEAR(rb->position().y, at.y, 1e-4f);
  EXPECT_NEAR(rb->rotation(), turned, 1e-3f);
  rb->transform()->SetPosition({at.x + 0.05f, at.y + 1});
  Steps(1);
  EXPECT_TRUE(rb->IsAwake());
  EXPECT_NEAR(rb->position().x, at.x + 0.05f, 1e-3f);
}

TEST_F(PhysicsPoseSyncTest, SleepingChildBodyStaysPutWhileItsParentBodyMoves) {
  Rigidbody2D* parent = Box({0, 0}, {1, 1}, "parent");
  Rigidbody2D* child = Box({4, 0}, {1, 1}, "child");
  child->transform()->SetParent(parent->transform());
  parent->SetGravityScale(0);
  child->SetGravityScale(0);
  Steps(60);
  ASSERT_FALSE(child->IsAwake());
  parent->SetVelocity({0, 2});
  Steps(10);
  EXPECT_NEAR(parent->transform()->position().y, 0.4f, 1e-3f);
  EXPECT_FALSE(child->IsAwake());
  EXPECT_NEAR(child->transform()->position().y, 0, 1e-4f);
  EXPECT_NEAR(child->transform()->position().x, 4, 1e-4f);
  EXPECT_NEAR(child->position().y, 0, 1e-4f);
}

TEST_F(PhysicsPoseSyncTest, StaticBodyBelowAFallingBodyFollowsIt) {
  Rigidbody2D* parent = Box({0, 10}, {1, 1}, "parent");
  Rigidbody2D* child = Box({3, 10}, {1, 1}, "child");
  child->SetBodyType(RigidbodyType2D::Static);
  child->transform()->SetParent(parent->transform());
  Steps(30);
  ASSERT_LT(parent->position().y, 8.5f);
  // The static body is placed from its transform before each step: at most one step behind.
  EXPECT_NEAR(child->position().y, child->transform()->position().y, 0.15f);
  EXPECT_NEAR(child->transform()->position().y, parent->position().y, 1e-3f);
  EXPECT_NEAR(child->position().x, 3, 1e-3f);
}

TEST_F(PhysicsPoseSyncTest, BreakForceChangedOnABuiltJointTakesEffect) {
  Rigidbody2D* rod = Box({1, 0}, {2, 0.2f}, "rod");
  auto* hinge = rod->gameObject()->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1, 0});
  auto* counter = rod->gameObject()->AddComponent<BreakCount>();
  hinge->SetBreakForce(1e6f);
  Steps(10);
  ASSERT_TRUE(hinge->IsBuilt());
  EXPECT_EQ(counter->count, 0);
  hinge->SetBreakForce(0.5f);  // the rod weighs 9.81 N
  Steps(1);
  EXPECT_EQ(counter->count, 1);
  // Lowered and raised again before the next step, another built joint holds.
  Rigidbody2D* rod2 = Box({1, 5}, {2, 0.2f}, "rod2");
  auto* hinge2 = rod2->gameObject()->AddComponent<HingeJoint2D>();
  hinge2->SetAnchor({-1, 0});
  auto* counter2 = rod2->gameObject()->AddComponent<BreakCount>();
  hinge2->SetBreakForce(1e6f);
  Steps(1);
  ASSERT_TRUE(hinge2->IsBuilt());
  hinge2->SetBreakForce(0.5f);
  hinge2->SetBreakForce(1e6f);
  Steps(10);
  EXPECT_EQ(counter2->count, 0);
  EXPECT_TRUE(hinge2->IsBuilt());
}

}  // namespace
}  // namespace engine::test
