/*
 * Checks how bodies move through fixed steps and how their poses travel between transform and
 * simulation in both directions. Expected positions come from the step arithmetic, with 0.02
 * seconds to a step and gravity of 9.81. The tests cover free fall, paused time, transforms moved
 * by hand, parented bodies, move requests, constraints and mass. Values such as a transform's pose
 * are written first and then checked after a step, because the step is what carries them across.
 */
#include <cmath>
#include <functional>

#include "platform/physics/polygon_collider2d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

using PhysicsWorldTest = PhysicsTest;

TEST_F(PhysicsWorldTest, BodyFallsTheDistanceGravityPredicts) {
  Rigidbody2D* rb = Box({0, 100});
  Steps(50);  // one second
  // Semi-implicit Euler: y drops g·dt²·n(n+1)/2.
  float expected = 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
  EXPECT_NEAR(100 - rb->transform()->position().y, expected, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
}

TEST_F(PhysicsWorldTest, TimeScaleZeroFreezesTheWorld) {
  Rigidbody2D* rb = Box({0, 10});
  Steps(5);
  Vec2 before = rb->transform()->position();
  Time::timeScale = 0;
  Steps(20);
  // The comparison is exact, because a frozen world must not drift at all.
  EXPECT_EQ(Vec2(rb->transform()->position()), before);
  Time::timeScale = 1;
  Steps(1);
  EXPECT_LT(rb->transform()->position().y, before.y);
}

TEST_F(PhysicsWorldTest, MovedTransformIsPushedToTheBody) {
  Rigidbody2D* rb = Box({0, 10});
  Steps(2);
  rb->transform()->SetPosition({5, 20});
  rb->transform()->SetRotation(30);
  Steps(1);
  EXPECT_NEAR(rb->position().x, 5, 1e-4f);
  // The tolerance leaves room for the fall during the step: after three steps of gravity the speed
  // is at most 0.589, which moves the body about 0.012.
  EXPECT_NEAR(rb->position().y, 20, 0.05f);
  EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
}

// The step skips the pose check while no transform with a body or collider on it or below it has
// changed. Each row moves a body's ancestor after a change to which transforms hold physics.
TEST_F(PhysicsWorldTest, AncestorMovesReachTheBodyAfterEveryChangeOfHierarchy) {
  // The body starts under a. Object b serves as an alternative ancestor, and the bystander never
  // has physics on it or below it.
  struct Scene {
    GameObject* a = new GameObject("a");
    GameObject* b = new GameObject("b");
    GameObject* bystander = new GameObject("bystander");
    Rigidbody2D* rb = nullptr;
  };
  struct Case {
    const char* name;
    std::function<GameObject*(PhysicsWorldTest&, Scene&)> change;  // returns the ancestor to move
  };
  const Case cases[] = {
      {"under its first parent", [](PhysicsWorldTest&, Scene& s) { return s.a; }},
      {"moved to another parent",
       [](PhysicsWorldTest&, Scene& s) {
         s.rb->transform()->SetParent(s.b->transform());
         return s.b;
       }},
      {"its parent moved under another object",
       [](PhysicsWorldTest&, Scene& s) {
         s.a->transform()->SetParent(s.b->transform());
         return s.b;
       }},
      {"body removed and added again",
       [](PhysicsWorldTest& t, Scene& s) {
         GameObject* g = s.rb->gameObject();
         // The step between removal and re-adding lets the world run once while nothing under a
         // holds physics. The new component starts with default settings, so its gravity has to be
         // switched off again.
         Engine::DestroyImmediate(s.rb);
         t.Steps(1);
         s.rb = g->AddComponent<Rigidbody2D>();
         s.rb->SetGravityScale(0);
         return s.a;
       }},
      {"a sibling with physics destroyed",
       [](PhysicsWorldTest& t, Scene& s) {
         Rigidbody2D* other = t.Box({3, 3}, {1, 1}, "other");
         other->transform()->SetParent(s.a->transform());
         t.Steps(1);
         // The sibling's removal must not make a count as free of physics, since the body still
         // hangs under it.
         Engine::DestroyImmediate(other->gameObject());
         return s.a;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rb = Box({0, 0}, {1, 1}, "body");
    s.rb->SetGravityScale(0);
    s.rb->transform()->SetParent(s.a->transform());
    Steps(1);
    GameObject* ancestor = c.change(*this, s);
    // This step absorbs the hierarchy change, so the later move cannot reach the body merely
    // because the change itself was still pending.
    Steps(1);
    s.bystander->transform()->SetPosition({9, 9});  // no physics below: changes nothing the step reads
    Steps(1);
    Vec2 before = s.rb->position();
    // The ancestor moves and the body's own transform is not written, so the body can gain 4 in x
    // only if the step notices the change above it.
    ancestor->transform()->SetPosition(ancestor->transform()->position() + Vec3{4, 0, 0});
    Steps(1);
    EXPECT_NEAR(s.rb->position().x, before.x + 4, 1e-3f);
    // In the row that hangs a under b, a is the child, and it is destroyed before its parent.
    for (GameObject* g : {s.a, s.b, s.bystander}) Engine::DestroyImmediate(g);
  }
}

TEST_F(PhysicsWorldTest, NestedBodyKeepsItsOwnWorldPose) {
  Ground();
  Rigidbody2D* parent = Box({0, 5}, {1, 1}, "parent");
  Rigidbody2D* child = Box({10, 0.5f}, {1, 1}, "child");
  child->transform()->SetParent(parent->transform());
  parent->SetGravityScale(0);
  parent->SetVelocity({0, 2});
  // Half a second at speed 2 lifts the parent by 1. A child that followed its parent's transform
  // would end near y = 1.5 instead of staying on the ground.
  Steps(25);
  EXPECT_NEAR(parent->transform()->position().y, 6, 0.05f);
  EXPECT_NEAR(child->transform()->position().y, 0.5f, 0.05f);  // resting on the ground
  EXPECT_NEAR(child->transform()->position().x, 10, 0.05f);
}

TEST_F(PhysicsWorldTest, MoveRotationReachesItsTargetInOneStep) {
  GameObject* g = Make("k", {0, 0});
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  g->AddComponent<BoxCollider2D>();
  rb->MoveRotation(135);
  rb->MovePosition({1, 2});
  Steps(1);
  EXPECT_NEAR(rb->rotation(), 135, 1e-3f);
  EXPECT_NEAR(g->transform()->rotation(), 135, 1e-3f);
  EXPECT_NEAR(rb->position().x, 1, 1e-4f);
  EXPECT_NEAR(rb->position().y, 2, 1e-4f);
  // Repeating the step shows that the request was used up: the body neither turns on nor keeps the
  // angular speed that carried it there.
  Steps(1);  // the move lasts one step
  EXPECT_NEAR(rb->rotation(), 135, 1e-3f);
  EXPECT_NEAR(rb->angularVelocity(), 0, 1e-3f);
}

TEST_F(PhysicsWorldTest, MoveRotationTowardTakesAShareOfTheShorterTurnFromTheAngleAsTheStepBegins) {
  struct Case {
    float start, turnedBeforeStep, target, share, expected;
  };
  // Half of 0 to 90 is 45. From 10 to 350 the shorter turn is -20, so half of it ends at 0. A
  // share of 3 is limited to the whole turn. In the last row the turn is measured from 40, giving
  // 40 + 0.5 × 50 = 65, where measuring at the time of the call would give 45.
  for (Case k :
       {Case{0, 0, 90, 0.5f, 45}, Case{10, 0, 350, 0.5f, 0}, Case{0, 0, 90, 3, 90}, Case{0, 40, 90, 0.5f, 65}}) {
    GameObject* g = Make("k", {0, 0});
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    g->AddComponent<BoxCollider2D>();
    rb->SetRotation(k.start);
    rb->MoveRotationToward(k.target, k.share);
    // Zero stands for no extra turn. The order matters: the rotation is changed after the move was
    // requested.
    if (k.turnedBeforeStep != 0) rb->SetRotation(k.turnedBeforeStep);  // the move starts from here
    Steps(1);
    // Comparing by angle difference accepts equivalent angles such as 0 and 360.
    EXPECT_NEAR(Mathf::DeltaAngle(rb->rotation(), k.expected), 0, 1e-3f) << k.start << " to " << k.target;
    DestroyImmediate(g);
  }
}

TEST_F(PhysicsWorldTest, VelocityBeforeStepIsTheSpeedBeforeTheContactStoppedIt) {
  Ground();
  Rigidbody2D* rb = Box({0, 0.5f}, {1, 1});  // on the ground, moving down into it
  rb->SetVelocity({0, -5});
  Steps(1);  // the contact stops it
  // The tight tolerance also shows that this step's own gravity, about 0.196, is not included.
  EXPECT_NEAR(rb->velocityBeforeStep().y, -5, 1e-4f);
  EXPECT_GT(rb->velocity().y, -1);
  rb->SetVelocity({3, 0});
  Steps(1);
  EXPECT_NEAR(rb->velocityBeforeStep().x, 3, 1e-4f);
}

TEST_F(PhysicsWorldTest, RotationMovesEveryStepLeaveAFallUntouched) {
  Rigidbody2D* turned = Box({0, 100}, {1, 1}, "turned");
  // The second body is the control: it falls alike but is never turned, so any difference in
  // height or speed comes from the rotation moves.
  Rigidbody2D* free = Box({5, 100}, {1, 1}, "free");
  for (int i = 0; i < 50; ++i) {
    turned->MoveRotation(static_cast<float>(i));
    Steps(1);
  }
  EXPECT_NEAR(turned->transform()->position().y, free->transform()->position().y, 1e-3f);
  EXPECT_NEAR(turned->velocity().y, free->velocity().y, 1e-3f);
}

TEST_F(PhysicsWorldTest, RemovingTheBodyLeavesItsCollidersStatic) {
  Ground();
  Rigidbody2D* rb = Box({0, 3});
  auto* col = rb->GetComponent<BoxCollider2D>();
  Steps(2);
  EXPECT_EQ(col->attachedRigidbody(), rb);
  // The collider stays on the object and must go on blocking at its current place. If it vanished,
  // the faller would drop past it to the ground within the 100 steps.
  DestroyImmediate(rb);
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  Rigidbody2D* faller = Box({0, 6}, {0.5f, 0.5f}, "faller");
  Steps(100);
  EXPECT_NEAR(faller->transform()->position().y, 3.5f + 0.25f, 0.05f);  // rests on the now static box
}

TEST_F(PhysicsWorldTest, ConstraintsFreezeAxes) {
  struct Case {
    RigidbodyConstraints2D c;
    bool movesX, movesY, turns;
  };
  for (Case k : {Case{RigidbodyConstraints2D::FreezePositionX, false, true, true},
                 Case{RigidbodyConstraints2D::FreezePositionY, true, false, true},
                 Case{RigidbodyConstraints2D::FreezeRotation, true, true, false},
                 Case{RigidbodyConstraints2D::FreezeAll, false, false, false}}) {
    Rigidbody2D* rb = Box({0, 10});
    rb->SetConstraints(k.c);
    rb->SetVelocity({3, 0});
    rb->SetAngularVelocity(90);
    // In 0.2 seconds an unfrozen body moves 0.6 in x, falls about 0.22 and turns about 18 degrees,
    // so the thresholds below separate moving from frozen clearly.
    Steps(10);
    Vec2 p = rb->position();
    EXPECT_EQ(std::abs(p.x) > 0.1f, k.movesX) << static_cast<int>(k.c);
    EXPECT_EQ(std::abs(p.y - 10) > 0.1f, k.movesY) << static_cast<int>(k.c);
    EXPECT_EQ(std::abs(rb->rotation()) > 1, k.turns) << static_cast<int>(k.c);
    Engine::Reset();
  }
}

TEST_F(PhysicsWorldTest, MassIsSetOrAutomatic) {
  Rigidbody2D* rb = Box({0, 0}, {2, 2});
  EXPECT_FLOAT_EQ(rb->mass(), 1);
  rb->SetMass(3);
  EXPECT_FLOAT_EQ(rb->mass(), 3);
  rb->SetUseAutoMass(true);
  EXPECT_NEAR(rb->mass(), 4, 1e-3f);  // area × density 1
  rb->SetAngularVelocity(0);
  rb->SetVelocity({0, 0});
  rb->SetGravityScale(0);
  // An impulse of 10 on mass 4 changes the speed by 2.5 at once, without a step. Applied one unit
  // right of the centre, it also spins the body counter-clockwise, which adds upward speed at that
  // point.
  rb->AddForceAtPosition({0, 10}, {1, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().y, 2.5f, 1e-3f);
  EXPECT_GT(rb->angularVelocity(), 0);
  Vec2 v = rb->GetPointVelocity({1, 0});
  EXPECT_GT(v.y, rb->velocity().y);
}

}  // namespace
}  // namespace engine::test
