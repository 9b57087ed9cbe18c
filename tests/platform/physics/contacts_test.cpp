/*
 * Checks which contact callbacks the physics step delivers, to whom and how often. Tests build a
 * ground and boxes with the fixture's helpers, attach a ContactLog to the objects that should
 * listen, advance with Steps and compare the counts. A contact reports an enter in the step it
 * begins, a stay in each later step while it lasts and an exit when it ends. Other tests turn
 * pairs, layers, colliders or listeners off and check that support or reports stop. Tests that run
 * several cases call Engine::Reset after each, so every case starts with an empty scene.
 */
#include "platform/physics/physics2d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

using PhysicsContactTest = PhysicsTest;

// Counts each kind of callback and keeps the data of the latest enter. The collision is stored by
// value, so a test can read it after the callback has returned.
class ContactLog : public Behaviour {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override {
    ++enter;
    last = c;
  }
  void OnCollisionStay2D(const Collision2D&) override { ++stay; }
  void OnCollisionExit2D(const Collision2D&) override { ++exit; }
  void OnTriggerEnter2D(Collider2D* other) override {
    ++triggerEnter;
    lastOther = other;
  }
  void OnTriggerStay2D(Collider2D*) override { ++triggerStay; }
  void OnTriggerExit2D(Collider2D*) override { ++triggerExit; }
  int enter = 0, stay = 0, exit = 0, triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  Collision2D last;
  Collider2D* lastOther = nullptr;
};

TEST_F(PhysicsContactTest, CollisionReachesBothObjectsWithContactData) {
  BoxCollider2D* ground = Ground();
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  Rigidbody2D* box = Box({0, 3});
  auto* boxLog = box->gameObject()->AddComponent<ContactLog>();
  // Stops at the step of the first contact, so the recorded velocity and the later stay count
  // start from a known point. The limit of 100 ends the loop if the box never lands.
  for (int i = 0; i < 100 && boxLog->enter == 0; ++i) Steps(1);
  ASSERT_EQ(boxLog->enter, 1);
  EXPECT_EQ(groundLog->enter, 1);
  const Collision2D& c = boxLog->last;
  // From the listener's view collider is the other side and otherCollider its own.
  EXPECT_EQ(c.collider.Get(), ground);
  EXPECT_EQ(c.otherCollider.Get(), box->GetComponent<BoxCollider2D>());
  EXPECT_EQ(c.otherRigidbody.Get(), box);
  // The ground has a collider but no body.
  EXPECT_EQ(c.rigidbody.Get(), nullptr);
  EXPECT_GT(c.relativeVelocity.y, 5);  // the ground approaches the falling box from below
  // A flat box side on flat ground touches at its two corners.
  ASSERT_EQ(c.contactCount, 2);
  ContactPoint2D points[4];
  EXPECT_EQ(c.GetContacts(points, 4), 2);
  EXPECT_NEAR(points[0].normal.y, 1, 1e-3f);  // from the ground toward the box
  EXPECT_GT(points[0].normalImpulse + points[1].normalImpulse, 0);
  // Each side gets the normal pointing toward itself, so the ground sees the sign flipped; the
  // relative velocity flips likewise.
  EXPECT_NEAR(groundLog->last.contacts[0].normal.y, -1, 1e-3f);
  EXPECT_LT(groundLog->last.relativeVelocity.y, -5);
  Steps(5);
  EXPECT_GE(boxLog->stay, 4);
  EXPECT_EQ(boxLog->exit, 0);
  // Teleporting does not report the exit itself; the next step finds the pair apart.
  box->SetPosition({0, 10});
  Steps(1);
  EXPECT_EQ(boxLog->exit, 1);
  EXPECT_EQ(groundLog->exit, 1);
}

TEST_F(PhysicsContactTest, IgnoringARestingPairLetsItFallThroughAtOnce) {
  BoxCollider2D* ground = Ground();
  Rigidbody2D* box = Box({0, 0.5f});
  Steps(20);
  // Resting height is half the box's height above the ground.
  ASSERT_NEAR(box->position().y, 0.5f, 0.05f);
  Physics2D::IgnoreCollision(box->GetComponent<BoxCollider2D>(), ground);
  // The arguments are swapped on purpose: a pair has no order.
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(ground, box->GetComponent<BoxCollider2D>()));
  Steps(1);
  // Taken one step after the change, so the second reading compares two heights without support.
  float y1 = box->position().y;
  Steps(1);
  EXPECT_LT(box->position().y, y1);  // falling, no support
  // Un-ignoring while the two still overlapped would let the ground push the box again.
  Steps(40);                         // clear of the ground
  // Un-ignoring stops the next one.
  Physics2D::IgnoreCollision(box->GetComponent<BoxCollider2D>(), ground, false);
  Rigidbody2D* next = Box({5, 2});
  Steps(100);
  EXPECT_NEAR(next->position().y, 0.5f, 0.05f);
  EXPECT_LT(box->position().y, -5);
}

TEST_F(PhysicsContactTest, DestroyingAColliderDropsItsIgnoredPairs) {
  BoxCollider2D* ground = Ground();
  Rigidbody2D* box = Box({0, 2});
  auto* col = box->GetComponent<BoxCollider2D>();
  Physics2D::IgnoreCollision(col, ground);
  DestroyImmediate(col);
  auto* fresh = box->gameObject()->AddComponent<BoxCollider2D>();
  // If the pair carried over to the new collider, the box would fall through the ground below.
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(fresh, ground));
  Steps(100);
  EXPECT_NEAR(box->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsContactTest, TriggerEnterStayExitOverAPassThrough) {
  GameObject* zone = Make("zone", {0, 5});
  auto* trigger = zone->AddComponent<BoxCollider2D>();
  trigger->SetSize({4, 1});
  trigger->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  Rigidbody2D* ball = Box({0, 8}, {0.2f, 0.2f}, "ball");
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
  // The zone spans y 4.5 to 5.5 and the ball starts above it at 8, so this many steps take it in
  // at the top and out at the bottom.
  Steps(150);
  EXPECT_EQ(zoneLog->triggerEnter, 1);
  EXPECT_EQ(zoneLog->triggerExit, 1);
  EXPECT_EQ(ballLog->triggerEnter, 1);
  EXPECT_EQ(ballLog->triggerExit, 1);
  EXPECT_EQ(zoneLog->lastOther, ball->GetComponent<BoxCollider2D>());
  EXPECT_EQ(ballLog->lastOther, trigger);
  EXPECT_GT(zoneLog->triggerStay, 1);
  // Both sides hear the same steps, so their counts must match.
  EXPECT_EQ(zoneLog->triggerStay, ballLog->triggerStay);
  EXPECT_EQ(zoneLog->enter, 0);  // a trigger is never a collision
}

// A body with two colliders (its own and a child's) resting on the ground: each listening object hears
// each touching contact of its colliders once per step, whichever sides listen.
TEST_F(PhysicsContactTest, StaysReachEachListenerOncePerContactAndStep) {
  struct Case {
    const char* name;
    bool ground, body, child;  // which objects listen
    int groundStays, bodyStays, childStays;
  };
  // Over 10 steps the two colliders give 2 * 10 = 20 stays to the ground and to the body, which
  // also hears its child's collider. The child hears only its own, 10.
  const Case cases[] = {
      {"ground only", true, false, false, 20, 0, 0},
      {"body only: both its colliders", false, true, false, 0, 20, 0},
      {"child only: its own collider", false, false, true, 0, 0, 10},
      {"everyone", true, true, true, 20, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider2D* ground = Ground();
    Rigidbody2D* body = Box({0, 0.5f});
    GameObject* child = Make("child", {0, 0});
    child->transform()->SetParent(body->transform(), false);
    // Two units to the side keeps the boxes apart and puts the child's on the ground at the same
    // height.
    child->transform()->SetLocalPosition({2, 0});
    child->AddComponent<BoxCollider2D>();
    Steps(10);  // settled: both contacts began
    // Listeners are added only after settling, so enters are already past and the counts hold full
    // steps. A null log stands for an object that does not listen and counts as 0 below.
    auto count = [](GameObject* g, bool listens) { return listens ? g->AddComponent<ContactLog>() : nullptr; };
    ContactLog* groundLog = count(ground->gameObject(), c.ground);
    ContactLog* bodyLog = count(body->gameObject(), c.body);
    ContactLog* childLog = count(child, c.child);
    Steps(10);
    EXPECT_EQ(groundLog ? groundLog->stay : 0, c.groundStays);
    EXPECT_EQ(bodyLog ? bodyLog->stay : 0, c.bodyStays);
    EXPECT_EQ(childLog ? childLog->stay : 0, c.childStays);
    Engine::Reset();
  }
}

// A body resting on the ground listens for stays; a change to its colliders between steps must reach
// the next step's stays (a contact that begins in a step is an enter, not a stay).
TEST_F(PhysicsContactTest, StaysFollowChangesToTheListeningBodysColliders) {
  struct Case {
    const char* name;
    void (*change)(Rigidbody2D* body);
    int staysAfter;  // from the change on, over the steps it takes and the 10 after it
  };
  const Case cases[] = {
      {"nothing changes", [](Rigidbody2D*) {}, 10},
      {"a collider is added to it",
       [](Rigidbody2D* body) {
         // The existing collider gives 10 stays. The new one spends the first step on its enter
         // and gives 9, for 19.
         GameObject* child = Make("child", {0, 0});
         child->transform()->SetParent(body->transform(), false);
         child->transform()->SetLocalPosition({2, 0});
         child->AddComponent<BoxCollider2D>();
       },
       19},
      {"a collider elsewhere is moved under it",
       [](Rigidbody2D* body) {
         // Starts far from the ground and takes one step there, so the physics already knows the
         // collider before it changes owner.
         GameObject* loose = Make("loose", {10, 10});
         loose->AddComponent<BoxCollider2D>();
         Steps(1);
         loose->transform()->SetParent(body->transform(), false);
         loose->transform()->SetLocalPosition({2, 0});
       },
       20},  // 1 in the step before the move, 10 from the first collider, 9 from the new one
      {"its collider is destroyed", [](Rigidbody2D* body) { DestroyImmediate(body->GetComponent<BoxCollider2D>()); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ground();
    Rigidbody2D* body = Box({0, 0.5f});
    auto* log = body->gameObject()->AddComponent<ContactLog>();
    Steps(10);
    // Stays from the settling steps are subtracted, so only those from the change on are compared.
    int before = log->stay;
    c.change(body);
    Steps(10);
    EXPECT_EQ(log->stay - before, c.staysAfter);
    Engine::Reset();
  }
}

TEST_F(PhysicsContactTest, DisabledAndDestroyedComponentsAreNotReported) {
  BoxCollider2D* ground = Ground();
  auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
  // Only the listener is off; the ground's collider still works, so the box lands and hears its
  // own enter.
  groundLog->SetEnabled(false);
  Rigidbody2D* box = Box({0, 2});
  auto* boxLog = box->gameObject()->AddComponent<ContactLog>();
  Steps(60);
  EXPECT_EQ(groundLog->enter, 0);
  EXPECT_EQ(boxLog->enter, 1);
  box->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Steps(5);
  EXPECT_EQ(boxLog->exit, 0);  // a disabled collider reports nothing
  // Taken after the collider has been off for 5 steps; an equal count later shows that stays have
  // stopped.
  int stays = boxLog->stay;
  Steps(5);
  EXPECT_EQ(boxLog->stay, stays);
}

TEST_F(PhysicsContactTest, LayerMatrixFiltersCollisions) {
  BoxCollider2D* ground = Ground();
  ground->gameObject()->layer = 8;
  Rigidbody2D* box = Box({0, 2});
  box->gameObject()->layer = 9;
  Physics2D::IgnoreLayerCollision(8, 9);
  // Asked in the opposite order, because the layer matrix is symmetric.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  Steps(50);
  // Below the ground's surface, so the box was not held up.
  EXPECT_LT(box->position().y, -1);
}

}  // namespace
}  // namespace engine::test
