// The built-vehicle part templates of the vehicles tab: each loads cleanly with its selection, body,
// collider, sprite and connection points, carries its role, and a car made of them drives off.
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/templates.h"
#include "tests/editing/editing_fixture.h"
#include "weapons/explosive_utils.h"
#include "vehicles/block_entity.h"
#include "vehicles/vehicle_parent.h"
#include "vehicles/vehicle_part.h"
#include "vehicles/vehicle_part_control.h"

namespace game::test {
namespace {

// Loads the part templates from Items/Vehicles and tests them in three ways: their components and
// flags as spawned, a wood block broken by an explosion, and a car joined from parts that has to
// drive. SetUp gives each test an empty part registry and a wide ground, and Spawn turns a
// template name into a live part. The car test follows the order the parts need: joints first,
// then DetermineGroup, then UpdateAllIsCar, and only then the selection that starts the engine.
class VehicleTemplatesTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    // The registry is static and would carry entries from one test into the next, so it is
    // replaced before anything is spawned.
    VehiclePart::parts = std::make_shared<std::vector<Ref<VehiclePart>>>();
    auto* ground = new GameObject("Ground");
    // Centred at y = -1 and one unit high, so the surface lies at y = -0.5.
    ground->transform()->SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({400, 1});
  }
  // Gives null both when the template does not load and when its object has no VehiclePart, so
  // callers assert on the result before using it.
  VehiclePart* Spawn(const std::string& name, Vec2 at) {
    GameObject* prefab = Templates::Load("Items/Vehicles/" + name);
    if (!prefab) return nullptr;
    GameObject* g = Instantiate(prefab, Vec3{at.x, at.y, 0}, 0, registry->transform());
    return g ? g->GetComponent<VehiclePart>() : nullptr;
  }
};

TEST_F(VehicleTemplatesTest, EveryPartLoadsWithItsSelectionBodyColliderSpriteAndPoints) {
  struct Case {
    const char* name;
    bool wheel, motor, brake, lights;
  };
  const Case cases[] = {
      {"FrameLong", false, false, false, false}, {"FrameShort", false, false, false, false},
      {"FrameBox", false, false, false, false},  {"Wheel", true, false, false, false},
      {"Motor", false, true, false, false},      {"BrakeLight", false, false, true, true},
      {"Headlight", false, false, false, true},  {"WoodBlock", false, false, false, false},
  };
  // Has to exist before the first Spawn, so that it collects what loading and instantiating the
  // templates log; it is read once after the loop.
  LogCapture warnings;
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // x grows before it is used, so the eight parts stand at 4, 8, up to 32 and keep clear of each
    // other.
    VehiclePart* part = Spawn(c.name, {x += 4, 3});
    ASSERT_NE(part, nullptr);
    GameObject* g = part->gameObject();
    EXPECT_TRUE(g->CompareTag("PartVehicle"));
    EXPECT_TRUE(g->GetComponent<VehiclePartControl>());
    auto* item = g->GetComponent<SelectableItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->selectedImage);
    EXPECT_FALSE(item->selectedImage->activeSelf());
    EXPECT_TRUE(g->GetComponent<Rigidbody2D>());
    ASSERT_TRUE(part->sprite);
    EXPECT_TRUE(part->sprite->sprite);
    ASSERT_FALSE(part->points.empty());
    for (const Ref<Transform>& point : part->points) {
      ASSERT_TRUE(point);
      EXPECT_EQ(point->parent()->parent(), g->transform());  // part -> holder -> point
    }
    EXPECT_EQ(part->isWheel, c.wheel);
    // The collider shape follows the role: a circle exactly when the part is a wheel, a box
    // exactly when it is not.
    EXPECT_EQ(static_cast<bool>(g->GetComponent<CircleCollider2D>()), c.wheel);
    EXPECT_EQ(static_cast<bool>(g->GetComponent<BoxCollider2D>()), !c.wheel);
    EXPECT_FALSE(g->GetComponent<HingeJoint2D>());  // a wheel's hinge is made when it snaps
    EXPECT_EQ(part->isMotor, c.motor);
    EXPECT_EQ(part->isBrake, c.brake);
    EXPECT_EQ(static_cast<bool>(part->lights), c.lights);
    // The test of c.lights comes first and short-circuits, so a part without lights is not
    // dereferenced.
    EXPECT_FALSE(c.lights && part->lights->activeSelf());
    if (c.motor) {
      EXPECT_FLOAT_EQ(part->motorForce, 250);
      EXPECT_TRUE(part->audioSource);
      EXPECT_TRUE(part->startMotorClip && part->motorIdleClip);
      ASSERT_TRUE(part->smokeParticle);
      EXPECT_FALSE(part->smokeParticle->activeSelf());
      ASSERT_FALSE(part->flameList.empty());
      for (const Ref<GameObject>& flame : part->flameList) EXPECT_TRUE(flame && flame->GetComponent<ParticleSystem>());
    }
  }
  // front() is evaluated only when the check fails, and then the list has at least one line.
  EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();

  // The container template is inspected as loaded, without an instance of it in the world.
  GameObject* container = Templates::Load("Items/Vehicles/ParentModel");
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->GetComponent<VehicleParent>());
  EXPECT_TRUE(container->GetComponent<Rigidbody2D>());
  EXPECT_TRUE(container->GetComponent<HingeJoint2D>());
}

TEST_F(VehicleTemplatesTest, AGrenadeBreaksTheWoodBlockIntoFourPiecesThatFlyApartAndGo) {
  VehiclePart* part = Spawn("WoodBlock", {0, -0.2f});
  ASSERT_NE(part, nullptr);
  auto* block = part->GetComponent<BlockEntity>();
  ASSERT_TRUE(block && block->destroyedObjects);
  ASSERT_EQ(block->onBreakSounds.size(), 2u);
  for (const auto& clip : block->onBreakSounds) EXPECT_TRUE(clip);
  // Held as a Ref so that IsAlive can still be asked at the end, after the object has been
  // destroyed.
  Ref<Transform> debris = block->destroyedObjects;
  EXPECT_FALSE(debris->gameObject()->activeSelf());
  Frames(10);
  // The blast is two units left of the block. The pieces must still scatter from the debris centre
  // and not all be pushed to the right.
  ExplosiveUtils::ExplodeAtPointAndTakeHealth({-2, -0.2f}, 7, 20, 40);
  EXPECT_TRUE(block->destroyed);
  ASSERT_TRUE(debris->gameObject()->activeSelf());
  Frames(3);
  std::vector<Rigidbody2D*> pieces = debris->GetComponentsInChildren<Rigidbody2D>();
  ASSERT_EQ(pieces.size(), 4u);
  for (Rigidbody2D* piece : pieces) {
    const float side = piece->position().x - debris->position().x;
    // Position and velocity must have the same sign along x: a piece 0.3 left of the centre moving
    // at -2 gives 0.6, which passes, while one moving at +2 gives -0.6. A piece exactly on the
    // centre line would give 0 and fail.
    EXPECT_GT(piece->velocity().x * side, 0) << "out from the centre";
    EXPECT_LT(piece->velocity().Magnitude(), 20);
    EXPECT_TRUE(piece->GetComponent<SpriteRenderer>()->sprite);
  }
  Frames(400);
  EXPECT_FALSE(debris.IsAlive());
}

TEST_F(VehicleTemplatesTest, ACarOfTemplatePartsStartsWithSmokeLightsAndSoundAndDrivesOff) {
  VehiclePart* frame = Spawn("FrameLong", {0, 0.8f});
  VehiclePart* motor = Spawn("Motor", {0, 1.2f});
  VehiclePart* head = Spawn("Headlight", {1.3f, 0.8f});
  ASSERT_TRUE(frame && motor && head);
  // The joints sit on the motor and the headlight and point at the frame, which owns none itself.
  // The frame can still head the group because links count from either end.
  for (VehiclePart* welded : {motor, head})
    welded->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(frame->GetComponent<Rigidbody2D>());
  for (float dx : {-0.75f, 0.75f}) {
    VehiclePart* wheel = Spawn("Wheel", {dx, 0.45f});
    ASSERT_NE(wheel, nullptr);
    // A hinge, not a fixed joint, so that the wheel can turn against the frame.
    wheel->gameObject()->AddComponent<HingeJoint2D>()->SetConnectedBody(frame->GetComponent<Rigidbody2D>());
  }
  // Groups come first: the car flag is worked out from the members of a group, here a motor and
  // wheels.
  frame->DetermineGroup();
  frame->UpdateAllIsCar();
  Frames(10);
  ASSERT_TRUE(frame->isCar);
  // Read after ten frames, so movement while the car drops onto the ground is not counted as
  // driving.
  const float start = frame->transform()->position().x;

  // Selecting the frame is enough, although the motor, smoke and lights belong to other parts: the
  // switch goes through the whole group.
  frame->GetComponent<SelectableItem>()->Active();

  EXPECT_TRUE(motor->startEngine);
  EXPECT_TRUE(motor->smokeParticle->activeSelf());
  EXPECT_TRUE(head->lights->activeSelf());
  EXPECT_EQ(motor->audioSource->clip, motor->startMotorClip);
  Frames(150);
  // The sound has moved on from the start clip, checked right after the switch, to the looping
  // idle clip.
  EXPECT_EQ(motor->audioSource->clip, motor->motorIdleClip);
  EXPECT_TRUE(motor->audioSource->loop);
  EXPECT_GT(frame->transform()->position().x, start + 2);
}

}  // namespace
}  // namespace game::test
