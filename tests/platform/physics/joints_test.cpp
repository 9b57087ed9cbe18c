/*
 * Hangs bodies on hinge, fixed, slider and target joints, steps the world at 0.02 s a step and
 * compares the resulting poses with simple geometry. The hinge tests about swinging, limits and
 * breaking share one rod, released level so that gravity loads the joint from the first step.
 * Breaking is observed through a behaviour on the rod's object that counts the callbacks. Joints
 * are configured before the first step unless a test is about a later change.
 */
#include <cmath>

#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/slider_joint2d.h"
#include "platform/physics/target_joint2d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

using PhysicsJointTest = PhysicsTest;

// Counts OnJointBreak2D on its object.
class BreakCounter : public Behaviour {
 public:
  void OnJointBreak2D(Joint2D* j) override {
    ++count;
    // Kept for comparing addresses only: the joint is destroyed at the end of the frame in which
    // it breaks.
    last = j;
  }
  int count = 0;
  Joint2D* last = nullptr;
};

// A 2 m rod from the origin along +x, hinged to the world at the origin.
HingeJoint2D* Pendulum(Rigidbody2D** bob) {
  *bob = PhysicsTest::Box({1, 0}, {2, 0.2f}, "rod");
  auto* h = (*bob)->gameObject()->AddComponent<HingeJoint2D>();
  // Local to the rod, whose centre is at (1, 0), so the hinge point is the world origin. With no
  // connected body set, the other side is the world.
  h->SetAnchor({-1, 0});
  return h;
}

TEST_F(PhysicsJointTest, PendulumKeepsItsLength) {
  Rigidbody2D* bob;
  HingeJoint2D* h = Pendulum(&bob);
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    // The rod's centre is 1 m from the hinge, so its distance from the origin shows any stretching
    // of the joint.
    EXPECT_NEAR(Vec2(bob->transform()->position()).Magnitude(), 1, 0.01f);
    lowest = std::min(lowest, bob->transform()->position().y);
  }
  // The 2 s of stepping are enough for the rod to swing from level through its lowest point.
  EXPECT_LT(lowest, -0.95f);
  EXPECT_EQ(h->connectedAnchor(), Vec2(0, 0));  // automatic, in world space
}

TEST_F(PhysicsJointTest, HingeLimitsHoldAndSwappedLimitsAreNormalised) {
  for (JointAngleLimits2D limits : {JointAngleLimits2D{-30, 30}, JointAngleLimits2D{30, -30}}) {
    Rigidbody2D* bob;
    HingeJoint2D* h = Pendulum(&bob);
    h->SetLimits(limits);
    h->SetUseLimits(true);
    for (int i = 0; i < 100; ++i) {
      Steps(1);
      // One degree of slack for the solver. The absolute value leaves the sign convention of the
      // joint angle out of the test.
      EXPECT_LE(std::abs(h->jointAngle()), 31.f);
    }
    // Resting against a limit: 30° below the horizontal.
    Vec2 p = bob->transform()->position();
    // The rod turns about the origin, so the direction to its centre is the rod's own angle.
    EXPECT_NEAR(std::atan2(p.y, p.x) * Mathf::Rad2Deg, -30, 2);
    // TearDown resets only once per test, so the second pair of limits needs its own fresh world
    // here.
    Engine::Reset();
  }
}

TEST_F(PhysicsJointTest, MotorReachesItsSpeed) {
  Rigidbody2D* wheel = Box({0, 0});
  wheel->SetGravityScale(0);
  auto* h = wheel->gameObject()->AddComponent<HingeJoint2D>();
  h->SetMotor({90, 1000});
  h->SetUseMotor(true);
  Steps(10);
  EXPECT_NEAR(std::abs(h->jointSpeed()), 90, 0.5f);
  EXPECT_NEAR(std::abs(wheel->angularVelocity()), 90, 0.5f);
}

TEST_F(PhysicsJointTest, WeldHoldsTheBodiesTogether) {
  Rigidbody2D* a = Box({0, 5});
  a->SetBodyType(RigidbodyType2D::Static);
  Rigidbody2D* b = Box({1.5f, 5});
  auto* f = b->gameObject()->AddComponent<FixedJoint2D>();
  f->SetConnectedBody(a);
  // Nothing lies below b, so for these 2 s the weld alone carries it; in free fall it would drop
  // more than 19 m.
  Steps(100);
  EXPECT_NEAR(b->transform()->position().x, 1.5f, 0.02f);
  EXPECT_NEAR(b->transform()->position().y, 5, 0.02f);
  EXPECT_NEAR(b->rotation(), 0, 0.5f);
}

TEST_F(PhysicsJointTest, TurningAutomaticAnchoringOffKeepsTheBodiesWhereTheyStand) {
  Rigidbody2D* a = Box({0, 5});
  a->SetBodyType(RigidbodyType2D::Static);
  a->transform()->SetRotation(90);
  Rigidbody2D* b = Box({1.5f, 5.5f});
  auto* f = b->gameObject()->AddComponent<FixedJoint2D>();
  f->SetConnectedBody(a);
  f->SetAutoConfigureConnectedAnchor(false);  // before the joint was ever built
  // From a to b is (1.5, 0.5) in the world. Undoing a's 90° turn maps (x, y) to (y, -x), which
  // gives (0.5, -1.5).
  EXPECT_NEAR(f->connectedAnchor().x, 0.5f, 1e-4f);
  EXPECT_NEAR(f->connectedAnchor().y, -1.5f, 1e-4f);
  Steps(50);
  EXPECT_NEAR(b->transform()->position().x, 1.5f, 0.02f);
  EXPECT_NEAR(b->transform()->position().y, 5.5f, 0.02f);
}

TEST_F(PhysicsJointTest, SliderStaysOnItsAxis) {
  Rigidbody2D* body = Box({0, 0});
  auto* s = body->gameObject()->AddComponent<SliderJoint2D>();
  s->SetAngle(45);
  // Only the part along the axis survives, about 2.1 m/s. Gravity along the axis then pulls the
  // body back, leaving it roughly 1.3 m down the line after 1 s.
  body->SetVelocity({3, 0});
  Steps(50);
  Vec2 p = body->transform()->position();
  EXPECT_NEAR(p.x, p.y, 0.02f);  // on the 45° line
  EXPECT_GT(p.Magnitude(), 0.5f);
  EXPECT_NEAR(std::abs(s->jointTranslation()), p.Magnitude(), 0.02f);
  EXPECT_NEAR(body->rotation(), 0, 0.5f);
}

TEST_F(PhysicsJointTest, SmallBreakForceBreaksOnceAndRemovesTheJoint) {
  Rigidbody2D* bob;
  HingeJoint2D* h = Pendulum(&bob);
  auto* counter = bob->gameObject()->AddComponent<BreakCounter>();
  h->SetBreakForce(0.5f);  // the rod weighs 9.81 N
  // The reference turns empty when the joint is destroyed, while h keeps the old address for the
  // comparison below.
  Ref<HingeJoint2D> ref(h);
  Steps(1);
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(counter->last, h);
  EXPECT_FALSE(ref);  // destroyed at the end of the frame
  Steps(20);
  EXPECT_EQ(counter->count, 1);
  EXPECT_LT(bob->transform()->position().y, -0.3f);  // falling freely, not swinging
  // A swinging rod would have drawn its centre toward the hinge; an unchanged x shows that nothing
  // holds it sideways.
  EXPECT_NEAR(bob->transform()->position().x, 1, 1e-3f);
}

TEST_F(PhysicsJointTest, InfiniteBreakForceNeverBreaksAndZeroBreaksUnderLoad) {
  Rigidbody2D* bob;
  HingeJoint2D* h = Pendulum(&bob);
  auto* counter = bob->gameObject()->AddComponent<BreakCounter>();
  Steps(30);
  EXPECT_EQ(counter->count, 0);
  // Zero is a real threshold and not a way to say "no limit": the rod's weight breaks the joint in
  // the next step.
  h->SetBreakForce(0);
  Steps(1);
  EXPECT_EQ(counter->count, 1);
}

TEST_F(PhysicsJointTest, TargetJointPullsTowardItsTarget) {
  Rigidbody2D* body = Box({0, 0});
  auto* t = body->gameObject()->AddComponent<TargetJoint2D>();
  t->SetMaxForce(1000);
  t->SetTarget({3, 1});
  // Setting a target by hand also switches the automatic target off, so the joint keeps pulling
  // toward (3, 1).
  EXPECT_FALSE(t->autoConfigureTarget());
  Steps(100);
  EXPECT_NEAR(body->transform()->position().x, 3, 0.1f);
  EXPECT_NEAR(body->transform()->position().y, 1, 0.1f);
}

}  // namespace
}  // namespace engine::test
