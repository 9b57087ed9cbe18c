// Built cars: the drive and brake commands on the wheel hinges, the engine switch with its lights and
// sound, power kept per car, and fast parts hurting a character. Cars are real bodies stepped on ground.
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/resource.h"
#include "tests/characters/character_fixture.h"
#include "vehicles/vehicle_part.h"

namespace game::test {
namespace {

// Handles to a car built by MakeCar. The engine owns the objects, so the pointers are good only
// until the test's reset. The wheels and hinges lists run in parallel, left wheel first.
struct TestCar {
  VehiclePart* frame = nullptr;
  VehiclePart* motor = nullptr;
  std::vector<VehiclePart*> wheels;
  std::vector<HingeJoint2D*> hinges;
  // This and headlights are the switchable child objects, not the parts that carry them.
  GameObject* brakeLights = nullptr;
  GameObject* headlights = nullptr;
};

class VehicleEngineTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // The part list is static, so each test gets a new one; otherwise parts of an earlier test
    // could enter the grouping.
    VehiclePart::parts = std::make_shared<std::vector<Ref<VehiclePart>>>();
    auto* ground = new GameObject("Ground");
    // The box is 1 high, so its top lies at y = -0.5. MakeCar's wheels start with their lowest
    // point at y = 0, a short drop above it.
    ground->transform()->SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({400, 1});
  }

  // Makes a loose part with a body and a collider, a circle for a wheel and a box for anything
  // else. It has no joints, so a caller that joins parts must rebuild the groups afterwards.
  static VehiclePart* Part(const char* name, Vec2 at, bool wheel = false) {
    auto* g = new GameObject(name);
    g->transform()->SetPosition(at);
    g->AddComponent<Rigidbody2D>();
    if (wheel) g->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    else g->AddComponent<BoxCollider2D>()->SetSize({1, 0.4f});
    auto* part = g->AddComponent<VehiclePart>();
    part->isWheel = wheel;
    return part;
  }
  // Starts the lights switched off, so that a test can see them being turned on through
  // activeSelf.
  static GameObject* Lights(VehiclePart* on) {
    auto* g = new GameObject("Lights");
    g->transform()->SetParent(on->transform(), false);
    g->SetActive(false);
    on->lights = g;
    return g;
  }

  // A frame on two hinged wheels with a welded motor, a brake light and a headlight, grouped.
  static TestCar MakeCar(float x, float power = 250) {
    TestCar car;
    car.frame = Part("Frame", {x, 1});
    car.motor = Part("Motor", {x, 1.5f});
    car.motor->isMotor = true;
    car.motor->motorForce = power;
    car.motor->smokeParticle = new GameObject("Smoke");
    car.motor->smokeParticle->SetActive(false);
    // Each joint sits on the attached part and points at the frame, which has none of its own. The
    // group of the frame is therefore found through joints that lead to it.
    car.motor->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(car.frame->GetComponent<Rigidbody2D>());
    for (float dx : {-0.6f, 0.6f}) {
      VehiclePart* wheel = Part("Wheel", {x + dx, 0.4f}, true);
      auto* hinge = wheel->gameObject()->AddComponent<HingeJoint2D>();
      hinge->SetConnectedBody(car.frame->GetComponent<Rigidbody2D>());
      car.wheels.push_back(wheel);
      car.hinges.push_back(hinge);
    }
    VehiclePart* brake = Part("BrakeLight", {x - 0.5f, 1.3f});
    brake->isBrake = true;
    car.brakeLights = Lights(brake);
    brake->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(car.frame->GetComponent<Rigidbody2D>());
    VehiclePart* head = Part("Headlight", {x + 0.5f, 1.3f});
    car.headlights = Lights(head);
    head->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(car.frame->GetComponent<Rigidbody2D>());
    // Groups come first, because the car flag and the power are worked out per group.
    car.frame->DetermineGroup();
    car.frame->UpdateAllIsCar();
    return car;
  }
};

TEST_F(VehicleEngineTest, DriveAndBrakeCommandsSetEveryWheelHingeByTheEngineState) {
  struct Case {
    const char* name;
    bool engine;
    int direction;
    bool brake;
    float speed, torque;  // expected motor; torque in units of the group's power T
    int brakeLights;      // 1 on, 0 off, -1 as before
  };
  const Case cases[] = {
      {"on right", true, 1, false, 250, 1, 0},   {"on left", true, -1, false, -250, 1, 0},
      {"on none", true, 0, false, 7, 0.5f, 0},   {"on brake right", true, 1, true, 0, 1, 1},
      {"on brake none", true, 0, true, 0, 1, 1}, {"off right", false, 1, false, 250, 0, -1},
      {"off brake", false, 0, true, 0, 3, -1},
  };
  // The default power of 250 is the T of the table. Engine on, a direction gives speed ±250 at
  // torque 250, and the brake gives speed 0 at the same torque. Engine off, a direction gets
  // torque 0, while the brake holds with 3 × 250 = 750.
  const TestCar car = MakeCar(0);
  ASSERT_TRUE(car.frame->isCar);
  ASSERT_FLOAT_EQ(car.frame->maxPower, 250);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the flags directly, so no switching of the engine alters the lights or motors between
    // cases.
    for (VehiclePart* m : {car.frame, car.motor}) m->startEngine = c.engine;
    // A recognisable starting motor: the "on none" case expects speed 7 and torque 0.5 × 250 =
    // 125, which shows that the command left it alone.
    for (HingeJoint2D* h : car.hinges) h->SetMotor({.motorSpeed = 7, .maxMotorTorque = 125});
    // Starts the lights opposite to the expected state, so a command that does nothing fails. For
    // the -1 cases they start on and have to stay on.
    car.brakeLights->SetActive(c.brakeLights != 1);
    const bool lightsBefore = car.brakeLights->activeSelf();

    car.frame->MoveNew(c.direction, c.brake);

    for (HingeJoint2D* h : car.hinges) {
      EXPECT_TRUE(h->useMotor());
      EXPECT_FLOAT_EQ(h->motor().motorSpeed, c.speed);
      EXPECT_FLOAT_EQ(h->motor().maxMotorTorque, c.torque * 250);
      EXPECT_GE(h->motor().maxMotorTorque, 0);  // the solver never sees a negative limit
    }
    EXPECT_EQ(car.brakeLights->activeSelf(), c.brakeLights == -1 ? lightsBefore : c.brakeLights == 1);
  }
}

TEST_F(VehicleEngineTest, ACarDrivesRightAndLeftOnTheGroundAndTheBrakeHoldsIt) {
  const TestCar car = MakeCar(0, 400);
  car.frame->StartStopEngine();
  ASSERT_TRUE(car.frame->startEngine);
  Seconds(0.3f);
  const float start = car.frame->transform()->position().x;

  car.frame->MoveNew(1, false);
  Seconds(1.5f);
  const float right = car.frame->transform()->position().x;
  EXPECT_GT(right, start + 1);

  car.frame->MoveNew(-1, false);
  // Twice as long as the drive to the right, since the car first has to lose its speed in that
  // direction.
  Seconds(3);
  const float left = car.frame->transform()->position().x;
  EXPECT_LT(left, right - 1);

  car.frame->StopDrive();
  // Gives the car a second to come to rest; only the drift during the following second is
  // measured.
  Seconds(1);
  const float braked = car.frame->transform()->position().x;
  Seconds(1);
  EXPECT_NEAR(car.frame->transform()->position().x, braked, 0.05f);
}

TEST_F(VehicleEngineTest, OnActivateStartsTheEngineAndDrivesOffThenStopsAndBrakes) {
  const TestCar car = MakeCar(0);
  Seconds(0.3f);
  const float start = car.frame->transform()->position().x;

  // One call both starts the engine and drives to the right, with no separate MoveNew; the second
  // call below undoes both.
  car.frame->OnActivate();

  // The flag must reach the whole group, including a wheel, and not just the part that was
  // activated.
  for (VehiclePart* m : {car.frame, car.motor, car.wheels[0]}) EXPECT_TRUE(m->startEngine);
  EXPECT_TRUE(car.motor->smokeParticle->activeSelf());
  EXPECT_TRUE(car.headlights->activeSelf());
  EXPECT_FALSE(car.brakeLights->activeSelf());
  EXPECT_FLOAT_EQ(car.hinges[0]->motor().motorSpeed, 250);
  Seconds(2);
  EXPECT_GT(car.frame->transform()->position().x, start + 1);

  car.frame->OnActivate();

  EXPECT_FALSE(car.wheels[1]->startEngine);
  EXPECT_FALSE(car.motor->smokeParticle->activeSelf());
  EXPECT_FALSE(car.headlights->activeSelf());
  EXPECT_FLOAT_EQ(car.hinges[0]->motor().motorSpeed, 0);
  // The same motor as the "off brake" case of the command table: speed 0 held by three times the
  // power.
  EXPECT_FLOAT_EQ(car.hinges[0]->motor().maxMotorTorque, 3 * 250);
}

TEST_F(VehicleEngineTest, OnlyAGroupWithAMotorAndAWheelIsACarAndOnePartCanBeBoth) {
  VehiclePart* motorOnly = Part("Motor", {0, 1});
  motorOnly->isMotor = true;
  VehiclePart* motorWheel = Part("MotorWheel", {5, 1}, true);
  motorWheel->isMotor = true;
  // Called on one part, yet it refreshes the flag of the other, which shares no joint with it.
  motorOnly->UpdateAllIsCar();

  EXPECT_FALSE(motorOnly->isCar);
  // Activating a group that isn't a car must leave its engine off.
  motorOnly->OnActivate();
  EXPECT_FALSE(motorOnly->startEngine);
  EXPECT_TRUE(motorWheel->isCar);
  motorWheel->StartStopEngine();
  EXPECT_TRUE(motorWheel->startEngine);
}

TEST_F(VehicleEngineTest, PowerStaysWithItsCarWhileEveryCarFlagIsRefreshed) {
  const TestCar a = MakeCar(0, 300);
  // The cars stand 10 apart with no joint between them, so they are separate groups.
  const TestCar b = MakeCar(10, 100);
  b.motor->motorForce = 500;  // the power slider of car b
  // The refresh starts from car b but covers every car, so car a must come out with its own 300
  // and not with the last power computed.
  b.motor->UpdateAllIsCar();

  EXPECT_FLOAT_EQ(b.frame->maxPower, 500);
  // A part that is no motor carries the group's power as its own motorForce.
  EXPECT_FLOAT_EQ(b.frame->motorForce, 500);
  EXPECT_FLOAT_EQ(a.frame->maxPower, 300);
  EXPECT_FLOAT_EQ(a.wheels[0]->motorForce, 300);
  EXPECT_TRUE(a.frame->isCar);

  // Through a motor part its own power is the wheel speed, the group's the torque.
  VehiclePart* second = Part("SecondMotor", {0, 2});
  second->isMotor = true;
  second->motorForce = 100;
  second->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(a.frame->GetComponent<Rigidbody2D>());
  // A new joint counts only once the group is rebuilt; the refresh after it then adds up the
  // power, 300 + 100 = 400.
  a.frame->DetermineGroup();
  a.frame->UpdateAllIsCar();
  a.motor->startEngine = true;
  a.motor->MoveNew(1, false);
  EXPECT_FLOAT_EQ(a.hinges[0]->motor().motorSpeed, 300);
  EXPECT_FLOAT_EQ(a.hinges[0]->motor().maxMotorTorque, 400);
  // The frame is no motor and holds the group's total, so the wheel speed is now 400 and not the
  // 300 of the first motor.
  a.frame->MoveNew(1, false);
  EXPECT_FLOAT_EQ(a.hinges[0]->motor().motorSpeed, 400);
  EXPECT_FLOAT_EQ(b.wheels[0]->maxPower, 500);  // the other car kept its own
}

TEST_F(VehicleEngineTest, TheCarFlagFollowsTheGroupsWithoutARescanEachFrame) {
  const TestCar car = MakeCar(0);
  Frames(2);
  EXPECT_TRUE(car.frame->isCar);
  // A joint goes: once the groups are rebuilt, the frame without wheels or motor is no car.
  for (HingeJoint2D* h : car.hinges) DestroyImmediate(h);
  // With the motor's weld gone too, the frame keeps only its two light parts and the motor stands
  // alone. Neither group has both a wheel and a motor.
  for (Joint2D* j : car.motor->GetComponents<Joint2D>()) DestroyImmediate(j);
  Frames(2);
  EXPECT_TRUE(car.frame->isCar);  // kept until the groups change
  car.frame->DetermineGroup();
  // No explicit refresh is called here: the frame after the rebuild brings the flags up to date.
  Frames(1);
  EXPECT_FALSE(car.frame->isCar);
  EXPECT_FALSE(car.motor->isCar);
}

TEST_F(VehicleEngineTest, TheEngineSoundPlaysStartThenIdleAndStoppingLeavesOtherRoutines) {
  const TestCar car = MakeCar(0);
  auto* source = car.motor->gameObject()->AddComponent<AudioSource>();
  source->playOnAwake = false;
  car.motor->audioSource = source;
  car.motor->startMotorClip = Resources::Load<AudioClip>("Sounds/Click");
  car.motor->motorIdleClip = Resources::Load<AudioClip>("Sounds/BurnLoop");
  // Stops the test if either clip failed to load, since the length of the start clip is needed
  // below.
  ASSERT_TRUE(car.motor->startMotorClip && car.motor->motorIdleClip);
  int refreshed = 0;
  VehiclePart::OnEngineRunning.Add([&refreshed] { ++refreshed; });
  int otherTicks = 0;
  // Runs an unrelated routine on the same part that plays the engine sound. The counter is a
  // parameter and not a capture, because the lambda is a temporary and its captures would be gone
  // when the coroutine resumes.
  car.motor->StartRoutine([](int& ticks) -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }(otherTicks));

  car.frame->StartStopEngine();
  EXPECT_EQ(source->clip, car.motor->startMotorClip);
  EXPECT_FALSE(source->loop);
  // Waits just past the end of the start clip, when the idle loop must have taken over.
  Seconds(car.motor->startMotorClip->length() + 0.1f);
  EXPECT_EQ(source->clip, car.motor->motorIdleClip);
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(refreshed, 1);

  car.frame->StartStopEngine();
  EXPECT_FALSE(source->isPlaying());
  const int ticks = otherTicks;
  Frames(3);
  // The counter still rises, so stopping the engine ended its own sound routine and not all
  // routines of the part.
  EXPECT_GT(otherTicks, ticks);
}

TEST_F(VehicleEngineTest, AFastPartKnocksACharacterOverAndAFastWheelHurtsIt) {
  struct Case {
    const char* name;
    float speed;
    bool wheel;
    bool knocked, hurt;
  };
  const Case cases[] = {
      {"slow wheel", 4, true, false, false},
      {"fast frame", 14, false, true, false},
      {"fast wheel", 14, true, true, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one world, so each gets its own stretch of ground 20 further along.
    x += 20;
    TestCharacter t = ReadyCharacter({x, 8});
    VehiclePart* part = Part("Part", {x - 2, 7}, c.wheel);
    auto* body = part->GetComponent<Rigidbody2D>();
    // Without gravity the part flies level at its set speed until it hits.
    body->SetGravityScale(0);
    body->SetMass(20);
    body->SetVelocity({c.speed, 0});
    const float health = t.player->health;

    // At speed 4 the part can cover 2.4 in this time, enough for the distance of 2. The slow case
    // therefore tests a gentle touch and not a miss.
    Seconds(0.6f);

    // A character that has been knocked over is recognised by its first hip being disabled.
    EXPECT_EQ(!t.hips[0]->enabled(), c.knocked);
    EXPECT_EQ(t.player->health < health, c.hurt);
  }
}

TEST_F(VehicleEngineTest, AWheelKnowsWhenItTouchesTheGroundTrigger) {
  auto* zone = new GameObject("GroundZone");
  // The wheel goes by this tag on the trigger.
  zone->tag = "IgnorePanning";
  zone->transform()->SetPosition({30, 0, 0});
  auto* trigger = zone->AddComponent<BoxCollider2D>();
  trigger->SetSize({4, 1});
  trigger->SetIsTrigger(true);
  // Both parts start inside the zone, which spans y from -0.5 to 0.5, so only the wheel flag tells
  // them apart.
  VehiclePart* wheel = Part("Wheel", {30, 0.3f}, true);
  VehiclePart* frame = Part("Frame", {30, 0.3f});
  Seconds(0.2f);
  EXPECT_TRUE(wheel->isGrounded);
  EXPECT_FALSE(frame->isGrounded);  // only wheels care

  // Lifts the wheel well clear of the zone; a tenth of a second is too short for it to fall back
  // in.
  wheel->GetComponent<Rigidbody2D>()->SetPosition({30, 6});
  Seconds(0.1f);
  EXPECT_FALSE(wheel->isGrounded);
}

}  // namespace
}  // namespace game::test
