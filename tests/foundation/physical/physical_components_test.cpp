/*
 * Exercises small physics-related components by building objects in code, then either sending them
 * a message or letting the engine step a number of frames. Shot handling is driven directly
 * through SendMessage, while the collision, pixel and hinge tests need Frames because the
 * components react during start-up or physics steps. The expected numbers follow from a step of
 * 0.02 s per frame and, for the sprite, from 100 pixels per unit. Counters captured by reference
 * show how often an action ran.
 */
#include <gtest/gtest.h>

#include "foundation/physical/act_on_collide.h"
#include "foundation/physical/act_on_shot.h"
#include "foundation/physical/change_color_and_unmount.h"
#include "foundation/physical/destroy_pixels.h"
#include "foundation/physical/hinge_joint_limit_autofix_behaviour.h"
#include "foundation/physical/sorting_layer_child.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/engine_fixture.h"
#include "weapons/bullet.h"

namespace game {
namespace {

using PhysicalComponentsTest = EngineTest;

TEST_F(PhysicalComponentsTest, MirroredObjectsGetMirroredHingeLimits) {
  // Mirroring negates and swaps the limits: {-30, 90} becomes {-90, 30}. A scale of 0 counts as
  // mirrored too.
  const struct {
    float scaleX;
    JointAngleLimits2D expected;
    bool flipped;
  } cases[] = {{-1, {-90, 30}, true}, {0, {-90, 30}, true}, {1, {-30, 90}, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.scaleX);
    auto* g = new GameObject("Arm");
    g->transform()->SetLocalScale({c.scaleX, 1, 1});
    g->AddComponent<Rigidbody2D>();
    auto* hinge = g->AddComponent<HingeJoint2D>();
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 90});
    auto* fix = g->AddComponent<HingeJointLimitAutofixBehaviour>();
    Frames(1);
    EXPECT_EQ(fix->IsFlipped(), c.flipped);
    EXPECT_FLOAT_EQ(hinge->limits().min, c.expected.min);
    EXPECT_FLOAT_EQ(hinge->limits().max, c.expected.max);
  }
}

TEST_F(PhysicalComponentsTest, ShotActionsObeyThresholdsAndChance) {
  auto* g = new GameObject("Barrel");
  auto* act = g->AddComponent<ActOnShot>();
  act->ShotDamageThreshold = 10;
  act->CartridgeDamageThreshold = 5;
  int fired = 0;
  act->Actions.Add([&fired](const Shot&) { ++fired; });
  g->SendMessage("Shot", Shot{.damage = 10});
  EXPECT_EQ(fired, 1) << "damage equal to the threshold, no cartridge";
  g->SendMessage("Shot", Shot{.damage = 9});
  auto* bullet = (new GameObject("Bullet"))->AddComponent<Bullet>();
  bullet->damage = 4;
  // The shot's own 50 would pass, but the cartridge's 4 is below 5, so both thresholds must be
  // met.
  g->SendMessage("Shot", Shot{.damage = 50, .cartridge = bullet});
  EXPECT_EQ(fired, 1);
  // A negative chance blocks the action even for a shot that passes the damage threshold.
  act->Chance = -1;
  g->SendMessage("Shot", Shot{.damage = 50});
  EXPECT_EQ(fired, 1);
}

TEST_F(PhysicalComponentsTest, HardImpactsRunCollideActions) {
  auto* ground = new GameObject("Ground");
  // The ground is 1 high and centred at -0.5, so its top lies at y = 0.
  ground->transform()->SetPosition({0, -0.5f});
  ground->AddComponent<BoxCollider2D>()->SetSize({20, 1});
  auto* box = new GameObject("Box");
  box->transform()->SetPosition({0, 5});
  box->AddComponent<Rigidbody2D>();
  box->AddComponent<BoxCollider2D>();
  auto* act = box->AddComponent<ActOnCollide>();
  act->ImpactForceThreshold = 0.5f;
  act->DispatchChance = 1;
  int fired = 0;
  act->Actions.Add([&fired] { ++fired; });
  Frames(80);
  // One landing gives one call; staying in contact afterwards adds none.
  EXPECT_EQ(fired, 1);
}

TEST_F(PhysicalComponentsTest, DestroyPixelsHolesTheSpriteWhereItIsHitAndLosesItsCollider) {
  auto tex = Texture2D::Solid(64, 32, {255, 255, 255, 255});
  auto* plate = new GameObject("Plate");
  auto* sr = plate->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(tex, {0, 0, 64, 32}, {0.5f, 0.5f}, 100);
  auto* plateCollider = plate->AddComponent<BoxCollider2D>();
  plateCollider->SetSize({0.64f, 0.32f});
  plateCollider->SetOffset({0.32f, 0.16f});  // over the sprite once its pivot is at the lower-left corner
  auto* pixels = plate->AddComponent<DestroyPixels>();
  // The texture and the new pivot are checked before any frame runs, so AddComponent alone must
  // set them up.
  ASSERT_TRUE(pixels->texture);
  EXPECT_EQ(sr->sprite->pivot, Vec2(0, 0));
  // The sprite now has its lower-left corner at the object's origin.
  plate->transform()->SetPosition({-0.32f, 0});
  // 0.10 and 0.05 units from the lower-left corner at 100 pixels per unit give column 10, row 5.
  EXPECT_EQ(pixels->TexelAt({-0.32f + 0.10f, 0.05f}), Vec2(10, 5));
  EXPECT_EQ(pixels->TexelAt({5, -5}), Vec2(63, 0)) << "clamped to the texture";

  auto* ball = new GameObject("Ball");
  ball->transform()->SetPosition({0, 2});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
  Frames(60);
  EXPECT_EQ(plate->GetComponent<BoxCollider2D>(), nullptr);
  const auto& px = pixels->texture->GetPixels32();
  int clear = 0, minY = 32;
  for (int i = 0; i < 64 * 32; ++i)
    if (px[static_cast<size_t>(i)].a == 0) {
      ++clear;
      minY = std::min(minY, i / 64);
      EXPECT_NEAR(i % 64, 32, 10) << "under the ball";
    }
  // Ten columns by the six rows 26 to 31 make 60; the other four rows of the square fall above the
  // texture.
  EXPECT_EQ(clear, 60) << "a 10 x 10 square clipped at the top edge";
  EXPECT_EQ(minY, 26);
}

TEST_F(PhysicalComponentsTest, SortingChildFollowsItsParentsLayer) {
  auto* parent = new GameObject("Gun");
  auto* parentSprite = parent->AddComponent<SpriteRenderer>();
  parentSprite->sortingLayerName = "Metal";
  parentSprite->sortingOrder = 36;
  auto* child = new GameObject("Magazine");
  child->transform()->SetParent(parent->transform());
  auto* own = child->AddComponent<SpriteRenderer>();
  auto* sort = child->AddComponent<SortingLayerChild>();
  sort->Behaviour = SortingLayerChild::SortBehaviour::Behind;
  Frames(1);
  EXPECT_EQ(own->sortingLayerName, "Metal");
  // Behind places the child one below the parent's order: 36 - 1 = 35.
  EXPECT_EQ(own->sortingOrder, 35);
  EXPECT_TRUE(sort->OffsetIsApplicable());
}

TEST_F(PhysicalComponentsTest, FadeRemovesTheObjectAfterTwelveRealSecondsEvenWhilePaused) {
  // Scaled time stands still, so the fade can progress only on unscaled time.
  Time::timeScale = 0;
  auto* g = new GameObject("Debris");
  auto* sr = g->AddComponent<SpriteRenderer>();
  g->AddComponent<ChangeColorAndUnmount>();
  Ref<GameObject> debris = g;
  Frames(300);  // 6 s
  EXPECT_NEAR(sr->color.a, 0.5f, 0.01f);
  // 605 frames make 12.1 s, just past the end of the 12 s fade that stood at half after 6 s.
  Frames(305);
  EXPECT_FALSE(debris);
}

}  // namespace
}  // namespace game
