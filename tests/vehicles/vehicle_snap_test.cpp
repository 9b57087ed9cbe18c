// Snapping a released part in build mode: the glide, the joint and its break force, the second pair,
// the lock taken from the target, the group carried in pause, a target gone mid-glide, a joint broken
// by force, and the containers of built vehicles.
#include "editing/scene_objects_container.h"
#include "editing/selected_container.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "tests/vehicles/vehicle_part_fixture.h"
#include "vehicles/block_entity.h"
#include "vehicles/vehicle_parent.h"

namespace game::test {
namespace {

// Checks snapping by its results: parts are laid out at measured gaps, one is dragged and released
// near another, and frames of 0.02 s are stepped until its glide ends. The tests then read the
// joints from Links, the group in currentObject, the simulated flags, the lock and the transform
// parent. Container tests first put the parts under a registry that holds a container template.
// The last test drags nothing and looks only at a container's hinge.
class VehicleSnapTest : public VehiclePartFixture {
 protected:
  void SetUp() override {
    VehiclePartFixture::SetUp();
    StartBuildMode();
  }
  // A drag long enough to search, a release, and the glide's real time.
  static void DragAndSettle(VehiclePart* part) {
    Frames(1);
    Drag(part, 0.3f);
    // 25 frames are 0.5 s: past the end of a first glide, which is done by 0.44 s, but too short
    // for a second pair, whose glide is still under way at 0.64 s.
    Frames(25);
  }
  // The scene registry with a container template like the sandbox's: body, hinge, VehicleParent.
  SceneObjectsContainer* RegistryWithContainer() {
    auto* registry = (new GameObject("Registry"))->AddComponent<SceneObjectsContainer>();
    GameObject* model = Dormant("Container");
    model->AddComponent<Rigidbody2D>();
    model->AddComponent<HingeJoint2D>();
    model->AddComponent<VehicleParent>();
    registry->parentModel = model;
    return registry;
  }
};

struct JointCase {
  const char* name;
  bool draggedWheel, targetWheel, block;
  bool hinge;
  bool onDragged;  // the joint sits on the dragged part's object
  float breakForce;
};

TEST_F(VehicleSnapTest, TheJointIsAHingeForAWheelAndAWeldOtherwise) {
  // A wheel on either side gives a hinge. The joint sits on the dragged part, except when a frame
  // is dragged onto a wheel: then the wheel's object carries it. Only the building block gets the
  // higher force.
  const JointCase cases[] = {
      {"wheel onto a frame", true, false, false, true, true, 390000},
      {"frame onto a free wheel", false, true, false, true, false, 390000},
      {"frame onto a frame", false, false, false, false, true, 390000},
      {"building block", false, false, true, false, true, 2500000},
  };
  for (const JointCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    VehiclePart* target = MakePart({.name = "Target", .wheel = c.targetWheel});
    // In the range test below, centres 4 apart leave 3 between the facing points, so 1.2 apart
    // leaves 0.2, well inside the range.
    VehiclePart* dragged = MakePart({.name = "Dragged", .at = {1.2f, 0}, .wheel = c.draggedWheel});
    if (c.block) dragged->gameObject()->AddComponent<BlockEntity>();

    DragAndSettle(dragged);

    VehiclePart* carrier = c.onDragged ? dragged : target;
    const std::vector<Joint2D*> joints = VehiclePart::Links(carrier);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(dynamic_cast<HingeJoint2D*>(joints[0]) != nullptr, c.hinge);
    EXPECT_EQ(joints[0]->connectedBody(), Body(c.onDragged ? target : dragged));
    EXPECT_FLOAT_EQ(joints[0]->breakForce(), c.breakForce);
    // Glided onto the point: the pair meets.
    EXPECT_NEAR(dragged->points[1]->position().x, target->points[0]->position().x, 1e-4f);
    // Bodies are out of the simulation while a glide runs, so both must be back in it at the end.
    EXPECT_TRUE(Body(dragged)->simulated());
    EXPECT_TRUE(Body(target)->simulated());
    EXPECT_EQ(dragged->currentObject.size(), 2u);
    EXPECT_TRUE(dragged->currentObject.SameListAs(target->currentObject));
    target->gameObject()->SetActive(false);
    dragged->gameObject()->SetActive(false);
    Frames(1);
  }
}

TEST_F(VehicleSnapTest, NothingSnapsOutsideBuildModeOrFromExactlyTheRange) {
  VehiclePart* target = MakePart({.name = "Target"});
  VehiclePart* far = MakePart({.name = "Far", .at = {4, 0}});  // its left point is exactly 3 away
  DragAndSettle(far);
  EXPECT_TRUE(VehiclePart::Links(far).empty());

  VehiclePart* near = MakePart({.name = "Near", .at = {-1.2f, 0}});
  // Near has a gap of only 0.2, so the range cannot be what stops this snap; only the switched-off
  // mode can.
  BuildMode::Current->SetBuildModeEnabled(false);
  DragAndSettle(near);
  EXPECT_TRUE(VehiclePart::Links(near).empty());
  EXPECT_TRUE(VehiclePart::Links(target).empty());
}

TEST_F(VehicleSnapTest, InPauseTheGlideRunsAndTheSecondPairSnapsHalfASecondLater) {
  Time::timeScale = 0;
  VehiclePart* target = MakePart({.name = "Target", .points = {{0.5f, 0}, {0.5f, 0.4f}}});
  // In world space the target's points are (0.5, 0) and (0.5, 0.4), the dragged part's (0.6, 0.05)
  // and (0.6, 0.45). Both pairs are off by the same (0.1, 0.05), so the move that closes the first
  // also lines up the second.
  VehiclePart* dragged = MakePart({.name = "Dragged", .at = {1.1f, 0.05f}, .points = {{-0.5f, 0}, {-0.5f, 0.4f}}});
  MakePart({.name = "Elsewhere", .at = {30, 0}});  // the second snap needs a part outside the new group
  Frames(1);
  Drag(dragged, 0.3f);
  ASSERT_TRUE(dragged->pointInfoEndDrag2);
  EXPECT_TRUE(dragged->IsGliding());
  Frames(22);  // 0.44 s: the first glide is done
  EXPECT_EQ(VehiclePart::Links(dragged).size(), 1u);
  Frames(10);  // 0.64 s: the second glide is under way
  // The count stays at one because a joint appears when its glide ends, not when it starts.
  EXPECT_EQ(VehiclePart::Links(dragged).size(), 1u);
  Frames(20);  // 1.04 s
  EXPECT_EQ(VehiclePart::Links(dragged).size(), 2u);
  // Both joints sit on the dragged part, yet each side records both pairs.
  EXPECT_EQ(dragged->connectedInfo.size(), 2u);
  EXPECT_EQ(target->connectedInfo.size(), 2u);
}

TEST_F(VehicleSnapTest, TheMergedGroupTakesTheTargetsLock) {
  VehiclePart* target = MakePart({.name = "Target"});
  target->item()->Locked = true;
  VehiclePart* dragged = MakePart({.name = "Dragged", .at = {1.2f, 0}});
  DragAndSettle(dragged);
  ASSERT_EQ(VehiclePart::Links(dragged).size(), 1u);
  EXPECT_TRUE(dragged->item()->Locked);
}

TEST_F(VehicleSnapTest, AGroupCarriedInPauseLosesNoMemberWithTheCarrier) {
  Time::timeScale = 0;
  VehiclePart* target = MakePart({.name = "Target"});
  VehiclePart* dragged = MakePart({.name = "Dragged", .at = {1.2f, 0}});
  // Rider has no points, so it cannot snap by itself and comes along only through its weld to the
  // dragged part.
  VehiclePart* rider = MakePart({.name = "Rider", .at = {1.2f, 2}, .points = {}});
  rider->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(Body(dragged));
  dragged->DetermineGroup();
  const Ref<VehiclePart> riderRef = rider;

  DragAndSettle(dragged);
  Frames(2);

  ASSERT_TRUE(riderRef);
  // Rider must hang under nothing once the glide is over: a child still under the carrier would be
  // destroyed together with it.
  EXPECT_EQ(rider->transform()->parent(), nullptr);
  EXPECT_TRUE(Body(rider)->simulated());
  EXPECT_EQ(target->currentObject.size(), 3u);
}

TEST_F(VehicleSnapTest, ATargetGoneMidGlideLeavesThePartWhereItWasAndSimulated) {
  VehiclePart* target = MakePart({.name = "Target"});
  VehiclePart* dragged = MakePart({.name = "Dragged", .at = {1.2f, 0}});
  Frames(1);
  Drag(dragged, 0.3f);
  ASSERT_TRUE(dragged->IsGliding());
  Engine::Destroy(target->gameObject());
  Frames(25);
  EXPECT_FALSE(dragged->IsGliding());
  EXPECT_TRUE(Body(dragged)->simulated());
  EXPECT_EQ(dragged->transform()->parent(), nullptr);
  EXPECT_TRUE(VehiclePart::Links(dragged).empty());

  // The dragged part disabled mid-glide ends its glide: the target simulates again.
  VehiclePart* second = MakePart({.name = "Second", .at = {-1.2f, 0}});
  Frames(1);
  // From about 1.2 to -1.2 the centres are 2.4 apart, which leaves a gap of about 1.4, still
  // inside the range of 3.
  Drag(dragged, 0.3f);
  ASSERT_TRUE(dragged->IsGliding());
  dragged->gameObject()->SetActive(false);
  // No frame is stepped after the disabling, so the glide has to be undone within the SetActive
  // call.
  EXPECT_TRUE(Body(second)->simulated());
  EXPECT_EQ(dragged->transform()->parent(), nullptr);
}

TEST_F(VehicleSnapTest, AJointBrokenByForceRegroupsTheNextFrameAndLeavesTheContainer) {
  SceneObjectsContainer* registry = RegistryWithContainer();
  VehiclePart* target = MakePart({.name = "Target", .control = true});
  VehiclePart* dragged = MakePart({.name = "Dragged", .at = {1.2f, 0}, .control = true});
  target->transform()->SetParent(registry->transform(), true);
  dragged->transform()->SetParent(registry->transform(), true);
  DragAndSettle(dragged);
  Transform* container = dragged->transform()->parent();
  ASSERT_TRUE(container && container->GetComponent<VehicleParent>());
  EXPECT_EQ(target->transform()->parent(), container);
  EXPECT_TRUE(dragged->hasParent);

  Joint2D* joint = VehiclePart::Links(dragged)[0];
  // A tiny break force and opposite gravity pull the pair apart, so the joint breaks under load in
  // a physics step instead of being removed by a call.
  joint->SetBreakForce(0.001f);
  Body(dragged)->SetGravityScale(5);
  Body(target)->SetGravityScale(-5);
  Frames(3);

  EXPECT_TRUE(VehiclePart::Links(dragged).empty());
  EXPECT_EQ(dragged->currentObject.size(), 1u);
  EXPECT_EQ(target->currentObject.size(), 1u);
  EXPECT_EQ(dragged->transform()->parent(), registry->transform());
  EXPECT_FALSE(dragged->hasParent);
}

TEST_F(VehicleSnapTest, UnlockingRebuildsTheLinksWithoutBreakForceAndDropsLostOnes) {
  VehiclePart* target = MakePart({.name = "Target"});
  VehiclePart* dragged = MakePart({.name = "Dragged", .at = {1.2f, 0}});
  DragAndSettle(dragged);
  ASSERT_EQ(VehiclePart::Links(dragged).size(), 1u);
  VehiclePart* gone = MakePart({.name = "Gone", .at = {-4, 0}});
  auto* lost = dragged->gameObject()->AddComponent<FixedJoint2D>();
  lost->SetConnectedBody(Body(gone));
  auto* rider = dragged->gameObject()->AddComponent<HingeJoint2D>();  // a seat's hinge: no part on it
  auto* seated = new GameObject("Rider");
  rider->SetConnectedBody(seated->AddComponent<Rigidbody2D>());
  Engine::DestroyImmediate(gone->gameObject());

  // Set by hand because Lock(true) flips the state: here it unlocks, while in the next test the
  // same call locks.
  dragged->item()->Locked = true;
  dragged->item()->Lock(true);  // unlock: the links are remade where they stand

  const std::vector<Joint2D*> links = VehiclePart::Links(dragged);
  // Three joints were on the part: the snap's, the one to the destroyed part and the seat's hinge.
  // Only the first still counts as a link.
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]->connectedBody(), Body(target));
  EXPECT_EQ(links[0]->breakForce(), Mathf::Infinity);
  EXPECT_TRUE(VehiclePart::LostLinks(dragged).empty());
  EXPECT_EQ(rider->connectedBody(), seated->GetComponent<Rigidbody2D>());  // not a link: kept
  EXPECT_FALSE(dragged->item()->Locked);
  // The target was never locked. Flipping each member separately would lock it now, so the group
  // must be given one common state.
  EXPECT_FALSE(target->item()->Locked);

  dragged->UpdateJoints();
  EXPECT_FLOAT_EQ(VehiclePart::Links(dragged)[0]->breakForce(), VehiclePart::kPartBreakForce);
}

TEST_F(VehicleSnapTest, ALockPressReachesTheGroupButNotItsMultiSelectedMembers) {
  VehiclePart* a = MakePart({.name = "A"});
  VehiclePart* b = MakePart({.name = "B", .at = {1.2f, 0}});
  VehiclePart* c = MakePart({.name = "C", .at = {-1.2f, 0}});
  DragAndSettle(b);
  DragAndSettle(c);
  ASSERT_EQ(a->currentObject.size(), 3u);
  auto* multi = (new GameObject("Multi"))->AddComponent<SelectedContainer>();
  // The multi-selection holds C alone, so A's press must pass to B and skip C, although all three
  // are one group.
  multi->selectedObjects.emplace_back(c->GetComponent<SelectableItem>());

  a->item()->Lock(true);

  EXPECT_TRUE(a->item()->Locked);
  EXPECT_TRUE(b->item()->Locked);
  EXPECT_FALSE(c->item()->Locked);
}

TEST_F(VehicleSnapTest, UngroupingRebuildsEveryContainerAndARestoredPartFollowsAgain) {
  SceneObjectsContainer* registry = RegistryWithContainer();
  VehiclePart* a = MakePart({.name = "A", .control = true});
  VehiclePart* b = MakePart({.name = "B", .at = {1.2f, 0}, .control = true});
  VehiclePart* c = MakePart({.name = "C", .at = {-1.2f, 0}, .control = true});
  for (VehiclePart* p : {a, b, c}) p->transform()->SetParent(registry->transform(), true);
  DragAndSettle(b);
  DragAndSettle(c);
  Transform* old = a->transform()->parent();
  ASSERT_TRUE(old->GetComponent<VehicleParent>());
  ASSERT_EQ(old->childCount(), 3);
  const Ref<GameObject> oldRef = old->gameObject();

  // C leaves its group; A and B move to a new container, the old one empties and goes.
  VehiclePart::DropLinks(c, false);
  // DropLinks clears C's side. A joint that A carries towards C has to go as well, or the two
  // would still be connected when the group is worked out.
  for (Joint2D* j : VehiclePart::Links(a))
    if (j->connectedBody() == Body(c)) Engine::DestroyImmediate(j);
  a->DetermineGroup();
  c->GetComponent<VehiclePartControl>()->OnUngroupThis();
  Frames(1);

  EXPECT_FALSE(oldRef);
  Transform* now = a->transform()->parent();
  ASSERT_TRUE(now && now->GetComponent<VehicleParent>());
  EXPECT_EQ(b->transform()->parent(), now);
  EXPECT_EQ(c->transform()->parent(), registry->transform());

  // Deleted and brought back, B still answers the containers' re-check.
  b->gameObject()->SetActive(false);
  // Going back under the registry takes B out of its container, so the re-check has to bring it to
  // A's again.
  b->transform()->SetParent(registry->transform(), true);
  b->gameObject()->SetActive(true);
  a->DetermineGroup();  // its link to A counts again
  VehiclePartControl::Validate.Invoke();
  EXPECT_EQ(b->transform()->parent(), a->transform()->parent());
}

TEST_F(VehicleSnapTest, AContainerTiesItsHingeToTheMiddleChild) {
  auto* container = new GameObject("Container");
  container->AddComponent<Rigidbody2D>();
  auto* hinge = container->AddComponent<HingeJoint2D>();
  container->AddComponent<VehicleParent>();
  std::vector<VehiclePart*> children;
  const size_t expected[] = {0, 1, 1, 2};  // the child at n / 2
  for (size_t n = 1; n <= 4; ++n) {
    VehiclePart* p = MakePart({.at = {float(n), 0}});
    // No frame is stepped before the check, so the hinge must be retied during SetParent itself.
    // With three children 3 / 2 gives index 1, with four it moves on to index 2.
    p->transform()->SetParent(container->transform(), true);
    children.push_back(p);
    EXPECT_EQ(hinge->connectedBody(), Body(children[expected[n - 1]])) << n;
  }
}

}  // namespace
}  // namespace game::test
