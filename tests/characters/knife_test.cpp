/*
 * Tests what a knife does to a character's segment in its different ways of reaching one. Lodged
 * handles a stab and weighs the victim's softness, TakeDamage on the segment handles the scaled
 * damage and the one-shot effects, and a blunt hit at speed does a tenth of the damage. The first
 * tests call these directly with the knife parked away from the character, so no contact
 * interferes. The later ones step the world and let a moving or thrown knife arrive by itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/stabbing/physical_item.h"
#include "platform/serial/templates.h"
#include "tests/characters/character_fixture.h"
#include "tests/characters/ragdoll_fixture.h"
#include "weapons/knife.h"

namespace game::test {
namespace {

constexpr const char* kBlade = "Items/KitchenKnife";

// A kitchen knife that floats (no gravity) at a position, carrying the Knife weapon.
Knife* MakeKnife(Transform* parent, Vec2 at) {
  GameObject* copy = Instantiate(Templates::Load(kBlade), Vec3(at), 0, parent);
  if (!copy) return nullptr;
  // Without gravity a knife stays where a test puts it, and a thrown one flies straight.
  copy->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  return copy->AddComponent<Knife>();
}

// A segment of the test skeleton made stabbable with the given softness; bleeding has a template.
PhysicalItem* Flesh(BalanceHip* hip, float softness) {
  auto* item = hip->gameObject()->AddComponent<PhysicalItem>();
  item->Softness = softness;
  auto* bleed = new GameObject("Bleed");
  // The template stays inactive so that it is not itself a visible bleeding effect in the scene.
  bleed->SetActive(false);
  hip->bloodBleed = bleed;
  return item;
}

// ---- the lodging handler ----

struct LodgeCase {
  // One row of the lodging test. The knife's damage is 20: softness 0.6 takes it in full and
  // bleeds, leaving 80, while 0.5 still counts as hard, loses only 6 and does not bleed.
  const char* name;
  float softness;
  bool heldBySelf;
  bool used;
  float health;
  bool bleeds;
};

class KnifeLodgeTest : public CharacterTest, public ::testing::WithParamInterface<LodgeCase> {};

TEST_P(KnifeLodgeTest, DamagesByTheVictimsSoftness) {
  const LodgeCase& c = GetParam();
  TestCharacter t = ReadyCharacter();
  PhysicalItem* flesh = Flesh(t.hips[2], c.softness);
  // The parent decides whose knife it is: placed below the victim's own root it must not hurt that
  // character, placed below the registry it belongs to nobody.
  Knife* knife = MakeKnife(c.heldBySelf ? t.root()->transform() : registry->transform(), {3, 3});
  knife->isUsed = c.used;
  knife->Lodged(Stabbing{knife->GetComponent<PhysicalItem>(), flesh, {1, 0}, {0, 3}});
  EXPECT_FLOAT_EQ(t.player->health, c.health);
  EXPECT_EQ(t.hips[2]->isBleeding, c.bleeds);
}

INSTANTIATE_TEST_SUITE_P(Victims, KnifeLodgeTest,
                         ::testing::Values(LodgeCase{"soft", 0.6f, false, false, 80, true},
                                           LodgeCase{"hard", 0.5f, false, false, 94, false},
                                           LodgeCase{"own_holder", 0.6f, true, false, 100, false},
                                           LodgeCase{"used_up", 0.6f, false, true, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, LodgingInSomethingThatIsNoSegmentDoesNothing) {
  TestCharacter t = ReadyCharacter();
  auto* crate = new GameObject("Crate");
  crate->AddComponent<Rigidbody2D>();
  auto* item = crate->AddComponent<PhysicalItem>();
  Knife* knife = MakeKnife(registry->transform(), {3, 3});
  knife->Lodged(Stabbing{knife->GetComponent<PhysicalItem>(), item, {1, 0}, {0, 0}});
  // A Stabbing with no items in it must be tolerated as well as one whose victim is not part of a
  // character.
  knife->Lodged(Stabbing{});
  EXPECT_FLOAT_EQ(t.player->health, 100);
}

// ---- the segment's knife entry ----

struct EffectCase {
  // A pointer to member lets each row name the flag to set, so one test body serves the four
  // effects.
  const char* name;
  bool Knife::*effect;
};

class KnifeEffectTest : public CharacterTest, public ::testing::WithParamInterface<EffectCase> {};

// A one-shot effect acts instead of the damage.
TEST_P(KnifeEffectTest, EffectReplacesTheDamage) {
  const EffectCase& c = GetParam();
  TestCharacter t = ReadyCharacter();
  // Health of 50 and a hit of 40 keep the outcomes apart: plain damage would leave 10, while added
  // health gives 50 + 500 = 550 and both immortality and regeneration bring back 100.
  t.player->health = 50;
  Knife* knife = MakeKnife(registry->transform(), {3, 3});
  knife->*c.effect = true;
  knife->damage = 40;
  t.hips[2]->TakeDamage(knife, {0, 3}, 40);
  if (c.effect == &Knife::dieEffect) {
    EXPECT_FALSE(t.player->isAlive);
  } else if (c.effect == &Knife::immortalEffect) {
    EXPECT_TRUE(t.player->isImmortal);
    EXPECT_FLOAT_EQ(t.player->health, 100);
  } else if (c.effect == &Knife::addHealthEffect) {
    EXPECT_FLOAT_EQ(t.player->health, 550);
  } else {
    EXPECT_FLOAT_EQ(t.player->health, 100);  // regenerated to the recorded health
  }
  EXPECT_TRUE(t.player->isAlive == (c.effect != &Knife::dieEffect));
}

INSTANTIATE_TEST_SUITE_P(Effects, KnifeEffectTest,
                         ::testing::Values(EffectCase{"die", &Knife::dieEffect},
                                           EffectCase{"immortal", &Knife::immortalEffect},
                                           EffectCase{"add_health", &Knife::addHealthEffect},
                                           EffectCase{"regenerate", &Knife::regeneratelEffect}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, KnifeDamageScalesWithTheHolderOrTheLooseKnife) {
  TestCharacter t = ReadyCharacter();
  TestCharacter holder = MakeCharacter({6, 5});
  // The negative x stands for a mirrored character. The size has to be used without its sign, or a
  // hit would heal.
  holder.root()->transform()->SetLocalScale({-2, 2, 1});
  Knife* knife = MakeKnife(registry->transform(), {3, 3});
  knife->transform()->SetLocalScale({0.5f, 0.5f, 1});
  // Loose, the knife counts with its own scale: 10 * 0.5 = 5 health. Held, the holder's scale of 2
  // replaces it: 10 * 2 = 20, which takes 95 down to 75.
  t.hips[2]->TakeDamage(knife, {0, 3}, 10);
  EXPECT_FLOAT_EQ(t.player->health, 95);  // loose: the knife's own size
  knife->inHand = true;
  knife->Player = holder.player;
  t.hips[2]->TakeDamage(knife, {0, 3}, 10);
  EXPECT_FLOAT_EQ(t.player->health, 75);  // held: the holder's size
  knife->Player.Reset();
  t.hips[2]->TakeDamage(knife, {0, 3}, 10);
  EXPECT_FLOAT_EQ(t.player->health, 75);  // held by nobody: nothing
  // Three more hits that must cost nothing: by a used knife, on a segment that is already torn
  // off, and with no knife at all. Each condition is cleared or kept so that only the one being
  // tested stands in the way.
  knife->isUsed = true;
  knife->inHand = false;
  t.hips[2]->TakeDamage(knife, {0, 3}, 10);
  t.hips[2]->isDismembered = true;
  knife->isUsed = false;
  t.hips[2]->TakeDamage(knife, {0, 3}, 10);
  t.hips[2]->TakeDamage(nullptr, {0, 3}, 10);
  EXPECT_FLOAT_EQ(t.player->health, 75);
}

// ---- in a stepped world ----

struct StrikeCase {
  const char* name;
  float softness;
  float speed;
  bool hurts;
};

// Covers the blow of a knife that does not stab. Speed 20 hurts a hard segment and speed 3 does
// not, and a softness of just 0.01 already excludes the segment.
class KnifeStrikeTest : public CharacterTest, public ::testing::WithParamInterface<StrikeCase> {};

// A hard segment takes a tenth of a fast knife's damage; a soft one is left to the stab.
TEST_P(KnifeStrikeTest, FastKnifeHurtsHardSegments) {
  const StrikeCase& c = GetParam();
  TestCharacter t = ReadyCharacter();
  Flesh(t.hips[2], c.softness);
  Knife* knife = MakeKnife(registry->transform(), {-2, 3});
  // A blunt knife cannot lodge, so any health lost comes from the blow.
  knife->GetComponent<PhysicalItem>()->Sharp = false;
  knife->GetComponent<Rigidbody2D>()->SetVelocity({c.speed, 0});
  Seconds(1);
  // Every strike of the knife (damage 20) takes 2; the segment may swing back into it.
  float lost = 100 - t.player->health;
  EXPECT_EQ(lost > 0, c.hurts);
  // The number of strikes may vary, so the test asks for a multiple of 20 / 10 = 2 instead of a
  // fixed loss.
  EXPECT_FLOAT_EQ(std::fmod(lost, 2.f), 0);
}

INSTANTIATE_TEST_SUITE_P(Strikes, KnifeStrikeTest,
                         ::testing::Values(StrikeCase{"hard_fast", 0, 20, true}, StrikeCase{"hard_slow", 0, 3, false},
                                           StrikeCase{"soft_fast", 0.01f, 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RagdollTest, ThrownKnifeLodgesInACharacterAndHurtsIt) {
  Player* p = Spawn();
  Seconds(1);
  Vec3 chest = p->bodyHigh->transform()->position();
  // Starts two units left of the chest at the same height, so the throw along +x meets it.
  Knife* knife = MakeKnife(registry->transform(), {chest.x - 2, chest.y});
  knife->ThrowKnife(12, {1, 0});
  // Rotation is locked in flight to keep the point forward and is freed again once the knife has
  // lodged. One penetration and a health of 80 show a single stab at the full 20.
  EXPECT_TRUE(knife->GetComponent<Rigidbody2D>()->freezeRotation());
  Seconds(1);
  EXPECT_FALSE(knife->GetComponent<Rigidbody2D>()->freezeRotation());
  EXPECT_EQ(knife->GetComponent<PhysicalItem>()->penetrations.size(), 1u);
  EXPECT_FLOAT_EQ(p->health, 80);
}

TEST_F(CharacterTest, ThrowPointsTheKnifeUnlessDetached) {
  Knife* knife = MakeKnife(registry->transform(), {0, 0});
  auto* body = knife->GetComponent<Rigidbody2D>();
  // A detached knife ignores the throw, so its speed is still 0 one frame later.
  knife->detached = true;
  knife->ThrowKnife(10, {0, 1});
  Frames(1);
  EXPECT_FLOAT_EQ(body->velocity().Magnitude(), 0);
  knife->detached = false;
  knife->ThrowKnife(10, {0, 1});
  // DeltaAngle compares the angles around the circle, so 90 and -270 count as the same.
  EXPECT_NEAR(Mathf::DeltaAngle(knife->transform()->rotation(), 90), 0, 1e-3f);
  Frames(1);
  // The throw acts as an impulse: the speed is force divided by mass, and with gravity off nothing
  // else changes it in that frame.
  EXPECT_NEAR(body->velocity().y, 10 / body->mass(), 1e-3f);
}

}  // namespace
}  // namespace game::test
