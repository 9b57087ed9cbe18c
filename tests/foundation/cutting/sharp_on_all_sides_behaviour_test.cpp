/*
 * Turns a kinematic box blade through soft items and checks when the blade binds one with a
 * friction joint, how strong that joint is and when it goes again. SetUp builds a single blade;
 * each test then places items with Item, sets the turning rate with Spin and runs frames before it
 * looks a binding up. A binding shows in three places that have to agree: the blade's connections,
 * the joint object and the ignore count for the two colliders. The recorders on blade and item
 * show which messages were sent on the way.
 */
#include <gtest/gtest.h>

#include "foundation/collision/ignore_collision_stack_controller.h"
#include "foundation/cutting/sharp_on_all_sides_behaviour.h"
#include "foundation/stabbing/serialisable_identity.h"
#include "platform/physics/box_collider2d.h"
#include "tests/foundation/stabbing/stab_recorder.h"
#include "tests/foundation/stabbing/stab_scene.h"

namespace game::test {
namespace {

// A kinematic saw blade turning about its centre, and soft items lying across it.
class SoftCuttingTest : public StabSceneTest {
 protected:
  // The base SetUp comes first because the saw is parented to the registry, which belongs to the
  // base fixture.
  void SetUp() override {
    StabSceneTest::SetUp();
    auto* g = new GameObject("saw");
    g->transform()->SetParent(registry->transform(), false);
    body = g->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    sharp = g->AddComponent<BoxCollider2D>();
    // Two units long and centred on the body, so the tips reach one unit from the axis.
    sharp->SetSize({0.2f, 2});
    g->AddComponent<PhysicalItem>();
    blade = g->AddComponent<SharpOnAllSidesBehaviour>();
    blade->SharpCollider = sharp;
    bladeLog = g->AddComponent<StabRecorder>();
  }
  // With the default position the 0.6 square spans y from 0 to 0.6, inside the blade's reach.
  // Gravity is off so the item stays where it was placed, and the regenerated identity gives it
  // the id that saving and restoring a binding depends on.
  PhysicalItem* Item(float softness, Vec2 at = {0, 0.3f}) {
    auto* g = new GameObject("meat");
    g->transform()->SetParent(registry->transform(), false);
    g->transform()->SetPosition(at);
    g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    g->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    auto* item = g->AddComponent<PhysicalItem>();
    item->Softness = softness;
    g->AddComponent<SerialisableIdentity>()->Regenerate();
    return item;
  }
  // Tip speed: 720 degrees a second at one unit from the centre is about 12.6 m/s.
  void Spin(float degreesPerSecond) { body->SetAngularVelocity(degreesPerSecond); }
  // Counts the ignores held for this one pair, the item's collider and the blade's: 1 while bound,
  // 0 after release.
  int IgnoreCount(const PhysicalItem* item) const {
    return IgnoreCollisionStackController::Count(item->GetComponent<Collider2D>(), sharp);
  }

  Rigidbody2D* body = nullptr;
  BoxCollider2D* sharp = nullptr;
  SharpOnAllSidesBehaviour* blade = nullptr;
  StabRecorder* bladeLog = nullptr;
};

TEST_F(SoftCuttingTest, FastBladeBindsSoftEnoughItemsOnly) {
  struct Case {
    float softness;
    bool bound;
  };
  // The limit is inclusive: at the same speed 0.49 stays unbound and 0.5 is bound.
  for (Case c : {Case{0.49f, false}, Case{0.5f, true}}) {
    PhysicalItem* item = Item(c.softness);
    // Added before the frame that binds, or the item's "Stabbed" message would go unrecorded.
    auto* itemLog = item->gameObject()->AddComponent<StabRecorder>();
    Spin(720);
    Frames(1);
    SharpOnAllSidesBehaviour::SoftConnection* binding = blade->FindConnection(item);
    ASSERT_EQ(binding != nullptr, c.bound) << c.softness;
    if (c.bound) {
      EXPECT_FLOAT_EQ(binding->joint->maxForce(), SharpOnAllSidesBehaviour::kSawingStrength);
      EXPECT_EQ(binding->joint->connectedBody(), body);
      EXPECT_EQ(IgnoreCount(item), 1);
      EXPECT_EQ(itemLog->names, std::vector<std::string>{"Stabbed"});
      EXPECT_EQ(bladeLog->last.victim.Get(), item);
    }
    // The item has to be gone before the next case, or the blade would meet two items at once. The
    // blade's recorder lives through both cases, so its names are cleared by hand.
    Destroy(item->gameObject());
    Frames(1);
    bladeLog->names.clear();
  }
}

TEST_F(SoftCuttingTest, SlowBladeStiffensAndAnItemThatLeavesIsReleased) {
  PhysicalItem* item = Item(0.8f);
  Spin(720);
  Frames(1);
  ASSERT_NE(blade->FindConnection(item), nullptr);
  EXPECT_EQ(bladeLog->names, std::vector<std::string>{"Lodged"});
  Spin(0);
  Frames(1);
  auto* binding = blade->FindConnection(item);
  ASSERT_NE(binding, nullptr);
  // The binding survives the stop, but its force limit is now ConnectionStrength instead of
  // kSawingStrength.
  EXPECT_FLOAT_EQ(binding->joint->maxForce(), blade->ConnectionStrength);
  EXPECT_FLOAT_EQ(binding->joint->maxTorque(), blade->ConnectionStrength);
  // Taken while the binding exists, since the binding pointer must not be used after removal. The
  // Ref turns false once the joint is destroyed.
  Ref<FrictionJoint2D> joint = binding->joint;
  item->rigidbody->SetPosition({5, 5});
  Frames(2);
  EXPECT_EQ(blade->FindConnection(item), nullptr);
  EXPECT_FALSE(joint);
  EXPECT_EQ(IgnoreCount(item), 0);
  EXPECT_EQ(bladeLog->names, std::vector<std::string>{"Lodged"});  // removal sends nothing
}

TEST_F(SoftCuttingTest, SlowBladeMakesNoNewBinding) {
  PhysicalItem* item = Item(0.8f);
  // About 3.5 m/s at the tip. Softness 0.8 is well above the 0.5 limit, so speed alone prevents
  // the binding.
  Spin(200);
  Frames(2);
  EXPECT_EQ(blade->FindConnection(item), nullptr);
}

TEST_F(SoftCuttingTest, DisablingTheBladeDropsItsJointsAndIgnores) {
  PhysicalItem* item = Item(0.8f);
  Spin(720);
  Frames(1);
  ASSERT_NE(blade->FindConnection(item), nullptr);
  Ref<FrictionJoint2D> joint = blade->FindConnection(item)->joint;
  blade->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(blade->softConnections.empty());
  EXPECT_FALSE(joint);
  EXPECT_EQ(IgnoreCount(item), 0);
}

TEST_F(SoftCuttingTest, RestoredBindingsAreSilentAndWeak) {
  PhysicalItem* item = Item(0.8f);
  // Spans y from -0.8 to -0.2, so it lies on the other half of the blade and does not touch the
  // first item.
  PhysicalItem* gone = Item(0.8f, {0, -0.5f});
  Spin(720);
  Frames(1);
  ASSERT_EQ(blade->softConnections.size(), 2u);
  blade->OnBeforeSerialise();
  ASSERT_EQ(blade->SerialisableVictims.size(), 2u);
  std::vector<Guid> saved = blade->SerialisableVictims;
  blade->SetEnabled(false);
  // Destroyed at once, as no frame runs before the restore and the id must already lead nowhere by
  // then.
  DestroyImmediate(gone->gameObject());
  // Cleared here so that the later check for silence covers the restore alone.
  bladeLog->names.clear();

  blade->SerialisableVictims = saved;
  LogCapture warnings;
  blade->OnAfterDeserialise({registry->gameObject()});
  ASSERT_EQ(blade->softConnections.size(), 1u);
  auto* binding = blade->FindConnection(item);
  ASSERT_NE(binding, nullptr);
  EXPECT_FLOAT_EQ(binding->joint->maxForce(), SharpOnAllSidesBehaviour::kRestoredStrength);
  EXPECT_TRUE(bladeLog->names.empty());
  // Counts on the saved ids keeping the order in which the items were made: saved[1] belongs to
  // the destroyed one.
  EXPECT_TRUE(warnings.Contains("SharpOnSidesBehaviour victim with ID " + saved[1].ToString() + " does not exist"));
}

}  // namespace
}  // namespace game::test
