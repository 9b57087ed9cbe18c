// Vehicle parts: groups rebuilt from joints, the car flag and power, the engine switch, taking a
// vehicle apart and leaving a container.
#include <set>

#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/engine_fixture.h"
#include "vehicles/vehicle_parent.h"
#include "vehicles/vehicle_part.h"
#include "vehicles/vehicle_part_control.h"

namespace game::test {
namespace {

// Exercises VehiclePart on bare bodies without colliders or connection points, so only joints and
// flags decide the outcome. Control runs in a fixed order: join parts, DetermineGroup to build the
// member lists, UpdateAllIsCar to derive the car flag and power from them, then StartStopEngine,
// which does nothing until the flag is set. The last two tests go the other way, breaking a group
// up and taking a part out of its container.
class VehiclePartTest : public EngineTest {
 protected:
  // Without gravity the parts stay where they are put, which matters in tests that run frames.
  static VehiclePart* Part(const char* name, float x = 0) {
    auto* g = new GameObject(name);
    g->transform()->SetPosition({x, 0, 0});
    g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    return g->AddComponent<VehiclePart>();
  }
  // The part already exists here, so the joint counts as a link and not as an initial one.
  static Joint2D* Join(VehiclePart* from, VehiclePart* to) {
    auto* j = from->gameObject()->AddComponent<FixedJoint2D>();
    j->SetConnectedBody(to->GetComponent<Rigidbody2D>());
    return j;
  }
  // The part's group as a set.
  static std::set<VehiclePart*> Members(const VehiclePart* p) {
    std::set<VehiclePart*> out;
    for (const Ref<VehiclePart>& m : p->currentObject) out.insert(m.Get());
    return out;
  }
  using Set = std::set<VehiclePart*>;
};

TEST_F(VehiclePartTest, GroupsFollowTheJointsButNeverTheInitialOnes) {
  VehiclePart* a = Part("A");
  VehiclePart* b = Part("B", 2);
  VehiclePart* c = Part("C", 4);
  VehiclePart* d = Part("D", 6);
  // D's template joint to C was on its object before the part was created.
  auto* e = new GameObject("E");
  e->AddComponent<Rigidbody2D>();
  e->AddComponent<FixedJoint2D>()->SetConnectedBody(c->GetComponent<Rigidbody2D>());
  VehiclePart* withTemplateJoint = e->AddComponent<VehiclePart>();
  Join(a, b);
  // Points at B from the other side, so B joins the group through two incoming joints and owns
  // none. The search must follow joints against their direction to get from A to C.
  Join(c, b);
  (void)d;

  a->DetermineGroup();

  EXPECT_EQ(Members(a), (Set{a, b, c}));
  EXPECT_EQ(Members(c), (Set{a, b, c}));
  EXPECT_EQ(Members(d), (Set{d}));
  EXPECT_EQ(Members(withTemplateJoint), (Set{withTemplateJoint}));
  // The two sides of the rule: E's joint was there before its part, A's was added by Join
  // afterwards.
  EXPECT_TRUE(VehiclePart::IsInitialJoint(e->GetComponent<Joint2D>(), withTemplateJoint));
  EXPECT_FALSE(VehiclePart::IsInitialJoint(a->GetComponent<Joint2D>(), a));
}

TEST_F(VehiclePartTest, AGroupWithAMotorAndAWheelIsACarWithTheSummedPower) {
  VehiclePart* motor = Part("Motor");
  VehiclePart* wheel = Part("Wheel", 2);
  VehiclePart* frame = Part("Frame", 4);
  VehiclePart* lone = Part("LoneMotor", 8);
  motor->isMotor = lone->isMotor = true;
  motor->motorForce = 300;
  wheel->isWheel = true;
  // The seat is on the wheel, yet the check below asks the frame: one seat anywhere in the group
  // is enough.
  wheel->isSeat = true;
  Join(motor, wheel);
  Join(frame, wheel);
  motor->DetermineGroup();

  // One call updates the other groups too; the lone motor's flag and power are read below without
  // a call on it.
  motor->UpdateAllIsCar();

  EXPECT_TRUE(motor->isCar);
  EXPECT_TRUE(frame->isCar);
  EXPECT_FALSE(lone->isCar);
  // The group has one motor of 300, so the sum is 300.
  EXPECT_FLOAT_EQ(frame->maxPower, 300);
  EXPECT_FLOAT_EQ(frame->motorForce, 300);  // a non-motor member carries the group's power
  // A motor without a wheel makes no car, and its group gets no power.
  EXPECT_FLOAT_EQ(lone->maxPower, 0);
  EXPECT_TRUE(frame->CheckHaveSeat());
  EXPECT_FALSE(lone->CheckHaveSeat());
}

TEST_F(VehiclePartTest, TheEngineSwitchRunsOnlyForACarAndReachesTheWholeGroup) {
  VehiclePart* motor = Part("Motor");
  VehiclePart* wheel = Part("Wheel", 2);
  motor->isMotor = true;
  wheel->isWheel = true;
  motor->smokeParticle = new GameObject("Smoke");
  motor->smokeParticle->SetActive(false);
  wheel->lights = new GameObject("Lights");
  wheel->lights->SetActive(false);
  // This hinge does double duty: it is the link that puts the wheel in the motor's group, and its
  // joint motor is what the engine switch sets.
  auto* hinge = wheel->gameObject()->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(motor->GetComponent<Rigidbody2D>());

  motor->StartStopEngine();  // no groups yet: not a car
  EXPECT_FALSE(motor->startEngine);

  motor->DetermineGroup();
  motor->UpdateAllIsCar();
  motor->StartStopEngine();
  EXPECT_TRUE(motor->startEngine);
  EXPECT_TRUE(wheel->startEngine);
  EXPECT_TRUE(motor->smokeParticle->activeSelf());
  EXPECT_TRUE(wheel->lights->activeSelf());

  // Called on the wheel this time. The same method switches off because the engine is running, and
  // any member may operate it.
  wheel->StartStopEngine();
  EXPECT_FALSE(motor->startEngine);
  EXPECT_FALSE(motor->smokeParticle->activeSelf());
  EXPECT_FALSE(wheel->lights->activeSelf());
  // Switching off leaves the joint motor enabled with a target speed of 0, so it works against
  // rolling with a torque of up to 3 * 250 = 750 instead of letting the wheel spin freely.
  EXPECT_TRUE(hinge->useMotor());
  EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, 0);
  EXPECT_FLOAT_EQ(hinge->motor().maxMotorTorque, 3 * 250);
}

TEST_F(VehiclePartTest, DisamountAllDestroysTheSnapJointsAndSplitsTheGroup) {
  VehiclePart* a = Part("A");
  VehiclePart* b = Part("B", 2);
  VehiclePart* c = Part("C", 4);
  Join(a, b);
  Join(b, c);
  a->DetermineGroup();
  ASSERT_EQ(a->currentObject.size(), 3u);

  // B owns only the joint to C; the one from A sits on A. Both must go, so the call also has to
  // find joints that point at B. No frame follows, so the split must be immediate.
  b->DisamountAll();

  for (VehiclePart* p : {a, b, c}) {
    EXPECT_TRUE(p->GetComponents<Joint2D>().empty()) << p->gameObject()->name;
    EXPECT_EQ(Members(p), (Set{p}));
  }
}

TEST_F(VehiclePartTest, UngroupingAPartTakesItOutOfItsContainer) {
  auto* holder = new GameObject("Holder");
  auto* container = new GameObject("Container");
  // Nests the container under a holder so that the part has somewhere to go: it must end up with
  // the container's parent, not at the root.
  container->transform()->SetParent(holder->transform());
  container->AddComponent<VehicleParent>();
  const Ref<GameObject> containerRef = container;  // taken while it lives: the frame destroys it
  VehiclePart* part = Part("Part");
  auto* control = part->gameObject()->AddComponent<VehiclePartControl>();
  part->transform()->SetParent(container->transform());
  // Set by hand because the part was put into the container directly.
  part->hasParent = true;
  int ungrouped = 0;
  control->onUngroup.Add([&ungrouped] { ++ungrouped; });

  control->OnUngroupThis();
  Frames(1);

  EXPECT_EQ(part->transform()->parent(), holder->transform());
  EXPECT_FALSE(part->hasParent);
  // At least one call is required; more than one is accepted.
  EXPECT_GE(ungrouped, 1);
  auto* body = part->GetComponent<Rigidbody2D>();
  // The part was made with gravity scale 0, so a value of 3 shows that ungrouping sets the body up
  // again.
  EXPECT_FLOAT_EQ(body->gravityScale(), 3);
  EXPECT_FLOAT_EQ(body->angularDrag(), 0.05f);
  EXPECT_FLOAT_EQ(body->drag(), 0);
  EXPECT_FALSE(static_cast<bool>(containerRef));  // left empty, it removed itself
}

}  // namespace
}  // namespace game::test
