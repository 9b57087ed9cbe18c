/*
 * Checks what a character's segments carry and how they react to shots, lasers, flames and water.
 * Some tests spawn the real templates, while others use the small built skeleton with a hand-made
 * bleeding template, which makes the spawned drips easy to count. Contact is made either by
 * placing trigger colliders and running frames, or by calling the handler directly. Blood effects
 * are then found by searching the scene for their marker component and comparing its tint with the
 * segment's colour.
 */
#include <gtest/gtest.h>

#include "characters/blood_impact_behaviour.h"
#include "characters/water_detection.h"
#include "foundation/damage/shot.h"
#include "foundation/physical/template_data_components.h"
#include "foundation/pools/pool_generator.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/physics/target_joint2d.h"
#include "platform/render/material.h"
#include "platform/render/particle_system_renderer.h"
#include "tests/characters/character_fixture.h"
#include "tests/characters/ragdoll_fixture.h"

namespace game::test {
namespace {

class CharacterContentTest : public RagdollTest, public ::testing::WithParamInterface<const char*> {};

// Every look carries its blood: a pooled, tinted splash, a tinted bleeding drip and wounds at the joints.
TEST_P(CharacterContentTest, SegmentsCarryTheirBloodEffects) {
  (new GameObject("Pools"))->AddComponent<PoolGenerator>();
  // Spawned after the pool generator, so the pools' owner is already in the scene when the
  // segments start.
  Player* p = Spawn(0, GetParam());
  ASSERT_NE(p, nullptr);
  Seconds(0.5f);
  for (const Ref<BalanceHip>& hip : p->hips) {
    ASSERT_TRUE(hip->blood) << hip->gameObject()->name;
    EXPECT_TRUE(hip->blood->GetComponent<BloodImpactBehaviour>());
    ASSERT_TRUE(hip->bloodBleed);
    EXPECT_TRUE(hip->bloodBleed->GetComponentInChildren<BloodBleed>(true));
    // A segment without a joint has nowhere to tear off and so carries no wound; a jointed one has
    // exactly one.
    EXPECT_EQ(hip->bloodPoints.size(), hip->joints.empty() ? 0u : 1u);
  }
  BalanceHip* arm = p->rightHandLow.Get();
  arm->bloodColor = {0, 1, 0, 1};
  Vec3 at = arm->transform()->position();
  arm->gameObject()->SendMessage("Shot", Shot{{1, 0}, {at.x, at.y}, 40, {}});
  EXPECT_TRUE(arm->isBleeding);
  ASSERT_FALSE(arm->bloodPoints.empty());
  // Bleeding from a shot alone leaves the wound hidden. It shows once the arm is torn off.
  EXPECT_FALSE(arm->bloodPoints[0]->activeSelf());
  arm->rb->AddForce({0, 40}, ForceMode2D::Impulse);
  Seconds(0.1f);
  ASSERT_TRUE(arm->isDismembered);
  EXPECT_TRUE(arm->bloodPoints[0]->activeSelf()) << "the wound bleeds";
}

// The first 17 characters, "Items/Characters/", are cut off because gtest does not allow slashes
// in a name; Character and CharacterWorker remain.
INSTANTIATE_TEST_SUITE_P(Looks, CharacterContentTest,
                         ::testing::Values("Items/Characters/Character", "Items/Characters/CharacterWorker"),
                         [](const auto& info) { return std::string(info.param).substr(17); });

TEST_F(RagdollTest, WaterHoldsTheCharacterWithItsTargetJoint) {
  Player* p = Spawn();
  Seconds(0.5f);
  auto* water = p->GetComponentInChildren<WaterDetection>();
  ASSERT_NE(water, nullptr);
  ASSERT_TRUE(water->targetJoint);
  EXPECT_FALSE(water->targetJoint->enabled());
  auto* pool = new GameObject("Water");
  pool->layer = LayerMask::NameToLayer("Water");
  // Centred on the middle of the body, so the 3 by 3 box covers the detector wherever the
  // character has settled.
  pool->transform()->SetPosition(p->bodyMiddle->transform()->position());
  pool->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  auto* box = pool->AddComponent<BoxCollider2D>();
  box->SetSize({3, 3});
  // A trigger reports the overlap without pushing the body, so the character stays in place.
  box->SetIsTrigger(true);
  Frames(3);
  EXPECT_TRUE(water->InWater);
  EXPECT_TRUE(water->targetJoint->enabled());
  // The joint holds the character at its own horizontal position, so entering water does not drag
  // it sideways.
  EXPECT_NEAR(water->targetJoint->target().x, p->transform()->position().x, 1e-4f);
  // Moving the pool away ends the overlap, which must release the joint again.
  pool->transform()->SetPosition({40, 0});
  Frames(3);
  EXPECT_FALSE(water->InWater);
  EXPECT_FALSE(water->targetJoint->enabled());
}

// Gives the segment a bleeding template whose drip carries the BloodBleed marker; returns the drip.
GameObject* GiveBleedTemplate(BalanceHip* hip) {
  auto* bleed = new GameObject("Bleed");
  // Far from the skeleton, so the template itself does not touch anything in the test.
  bleed->transform()->SetPosition({50, 50});
  auto* drip = new GameObject("Drip");
  drip->transform()->SetParent(bleed->transform(), false);
  // The marker needs its renderer set, since the tests read the tint through it.
  drip->AddComponent<BloodBleed>()->_renderer = drip->AddComponent<ParticleSystemRenderer>();
  hip->bloodBleed = bleed;
  return drip;
}

// The drip of a bleeding copy (any BloodBleed but the template's), or nullptr.
BloodBleed* BleedCopy(const GameObject* templateDrip) {
  // If several copies exist, the last one found is returned, so callers should expect a single
  // copy.
  BloodBleed* copy = nullptr;
  for (BloodBleed* b : FindObjectsOfType<BloodBleed>())
    if (b->gameObject() != templateDrip) copy = b;
  return copy;
}

// A laser marks the segment bleeding for 6 s each time it enters; every second entry leaves a drip,
// tinted with the segment's blood colour.
TEST_F(CharacterTest, LaserMakesTheSegmentBleedOnEverySecondTouch) {
  TestCharacter t = ReadyCharacter();
  BalanceHip* hip = t.hips[2];
  GameObject* drip = GiveBleedTemplate(hip);
  hip->bloodColor = {0, 0.5f, 1, 1};
  // Makes a fresh beam for each touch. Two frames let the overlap be noticed, and one more lets
  // the destruction take effect before the next touch.
  auto touch = [&] {
    auto* laser = new GameObject("Beam");
    laser->tag = "Laser";
    laser->transform()->SetPosition(hip->transform()->position());
    laser->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* box = laser->AddComponent<BoxCollider2D>();
    box->SetSize({0.3f, 0.3f});
    box->SetIsTrigger(true);
    Frames(2);
    Destroy(laser);
    Frames(1);
  };
  // Takes off the template's own marker. The count is unsigned, so the template has to stay alive
  // or the result would wrap round.
  auto drips = [] { return FindObjectsOfType<BloodBleed>().size() - 1; };
  touch();
  EXPECT_TRUE(hip->isBleeding);
  EXPECT_EQ(drips(), 0u);
  touch();
  EXPECT_EQ(drips(), 0u) << "still bleeding: no second request";
  Seconds(6);
  EXPECT_FALSE(hip->isBleeding);
  touch();
  ASSERT_EQ(drips(), 1u);
  // Three touches but two requests: the second touch came while the segment was still bleeding and
  // was not counted.
  EXPECT_EQ(hip->instantiatedBleed, 2);
  BloodBleed* copy = BleedCopy(drip);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->_renderer->material()->GetColor("_Color"), hip->bloodColor);
  // The drip's parent is the root of the copy. The template was built at scale 1, so the 2 was
  // applied when the copy was made.
  EXPECT_FLOAT_EQ(copy->transform()->parent()->localScale().y, 2);
}

TEST_F(CharacterTest, AShotMakesTheSegmentBleedInItsBloodColour) {
  TestCharacter t = ReadyCharacter();
  BalanceHip* hip = t.hips[2];
  GameObject* drip = GiveBleedTemplate(hip);
  hip->bloodColor = {0.2f, 0.9f, 0.1f, 1};
  Vec3 at = hip->transform()->position();
  hip->SendMessage("Shot", Shot{{0, 1}, {at.x, at.y}, 40, {}});
  // No frame passes after the shot, so the copy must be made and tinted within the message call
  // itself. A single shot is enough, unlike the laser.
  BloodBleed* copy = BleedCopy(drip);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->_renderer->material()->GetColor("_Color"), hip->bloodColor);
}

// One source of particles, described by its tag and by whether it hangs under the segment it hits,
// with the expected result.
struct ParticleCase {
  const char* name;
  const char* tag;
  bool insideTheSegment;
  bool burns;
};

class FlameParticleTest : public CharacterTest, public ::testing::WithParamInterface<ParticleCase> {};

// Particles of a foreign "Flame" object set the segment alight; its own flames do not.
TEST_P(FlameParticleTest, FlameParticlesIgniteTheSegment) {
  const ParticleCase& c = GetParam();
  TestCharacter t = ReadyCharacter();
  auto* source = new GameObject("Particles");
  source->tag = c.tag;
  if (c.insideTheSegment) source->transform()->SetParent(t.hips[1]->transform());
  // The handler is called by hand, so no particle system has to be simulated.
  t.hips[1]->OnParticleCollision(source);
  // A missing source must neither crash nor change the burning state left by the call before.
  t.hips[1]->OnParticleCollision(nullptr);
  EXPECT_EQ(t.surfaces[1]->isBurning, c.burns);
}

INSTANTIATE_TEST_SUITE_P(Sources, FlameParticleTest,
                         ::testing::Values(ParticleCase{"flame", "Flame", false, true},
                                           ParticleCase{"own_flame", "Flame", true, false},
                                           ParticleCase{"water", "Untagged", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
