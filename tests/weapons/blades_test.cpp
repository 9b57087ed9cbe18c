// Blades in a stepped world: the knife's strike speed, the syringes from the melee tab and the chainsaw.
#include <gtest/gtest.h>

#include <string>

#include "editing/top_right_panel.h"
#include "foundation/stabbing/physical_item.h"
#include "platform/core/message.h"
#include "platform/serial/templates.h"
#include "tests/characters/character_fixture.h"
#include "tests/characters/ragdoll_fixture.h"
#include "weapons/chainsaw_blade.h"
#include "weapons/knife.h"
#include "weapons/knife_hittable.h"
#include "foundation/damage/knife_shot.h"
#include "weapons/syringe.h"

namespace game::test {
namespace {

// Steps blades through a simulated world and checks their effect on bodies. StrikeCounter sits on
// a struck object and records the knife's message, while the free Spawn helper places template
// items without gravity, so they stay level until a test moves them. The strike and chainsaw tests
// run once per row of a case table that varies a speed or a delay around a threshold. The syringe
// tests either call the syringe's handlers directly or throw it at a character.
class StrikeCounter : public Behaviour {
  // The handler is found by its message name, so this string must match the one that is sent.
  ENGINE_MESSAGES(StrikeCounter, Behaviour, MessageHandler("OnHitWithKnife", &StrikeCounter::OnHitWithKnife))

 public:
  void OnHitWithKnife(const KnifeShot& shot) {
    ++strikes;
    knife = shot.knife.Get();
  }
  int strikes = 0;
  Knife* knife = nullptr;
};

GameObject* Spawn(const std::string& path, Vec2 at, Transform* parent) {
  GameObject* g = Instantiate(Templates::Load(path), Vec3(at), 0, parent);
  if (g)
    if (auto* body = g->GetComponent<Rigidbody2D>()) body->SetGravityScale(0);
  return g;
}

// ---- the strike ----

struct StrikeCase {
  const char* name;
  float knifeSpeed;
  float targetSpeed;  // the struck body runs ahead of the knife
  bool strikes;
};

class KnifeStrikeSpeedTest : public CharacterTest, public ::testing::WithParamInterface<StrikeCase> {};

// Only the knife's own speed counts. A heavy blunt knife barely slows on a light body.
TEST_P(KnifeStrikeSpeedTest, StrikesAboveFive) {
  const StrikeCase& c = GetParam();
  GameObject* blade = Spawn("Items/Melee/CombatKnife", {-1, 0}, registry->transform());
  blade->GetComponent<PhysicalItem>()->Sharp = false;
  auto* body = blade->GetComponent<Rigidbody2D>();
  // With 1000 against 0.01 the contact takes about a hundred-thousandth of the speed: 5.01 becomes
  // about 5.00995, still above five. A light knife could drop below the limit during the hit.
  body->SetMass(1000);
  body->SetVelocity({c.knifeSpeed, 0});
  auto* target = new GameObject("Target");
  target->transform()->SetPosition({0.2f, 0});
  auto* targetBody = target->AddComponent<Rigidbody2D>();
  targetBody->SetGravityScale(0);
  targetBody->SetMass(0.01f);
  targetBody->SetVelocity({c.targetSpeed, 0});
  target->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
  auto* counter = target->AddComponent<StrikeCounter>();
  // The slowest case closes 1.2 units at 5.5 - 4 = 1.5 per second, at most 0.8 s, so two seconds
  // are enough.
  Seconds(2);
  EXPECT_EQ(counter->strikes > 0, c.strikes);
  if (c.strikes) {
    EXPECT_EQ(counter->knife, blade->GetComponent<Knife>());
  }
}

// Five itself does not strike and 5.01 does, so the limit is exclusive. In the third row the
// bodies close at only 1.5, yet the strike counts because the knife's own 5.5 is what matters.
INSTANTIATE_TEST_SUITE_P(Speeds, KnifeStrikeSpeedTest,
                         ::testing::Values(StrikeCase{"at_five", 5, 0, false}, StrikeCase{"above_five", 5.01f, 0, true},
                                           StrikeCase{"above_five_on_a_body_running_ahead", 5.5f, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RagdollTest, TargetThrowFindsTheNearestCharacter) {
  Player* p = Spawn(3);
  Seconds(1);
  // Inside this fixture its own Spawn member hides the file's Spawn function, so the blade is
  // instantiated directly and its gravity switched off by hand.
  GameObject* blade =
      Instantiate(Templates::Load("Items/Melee/CombatKnife"), Vec3{0, 1.2f, 0}, 0, registry->transform());
  blade->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  blade->GetComponent<Knife>()->ActiveKnife();
  // No step has run since ActiveKnife, so the speed is set at once. The character stands at x = 3,
  // so it must be positive, and it must exceed the strike limit of five.
  EXPECT_GT(blade->GetComponent<Rigidbody2D>()->velocity().x, 5);
  Seconds(1);
  EXPECT_LT(p->health, 100);
}

// ---- syringes ----

// The test character's segments, made stabbable flesh.
PhysicalItem* Flesh(BalanceHip* hip) {
  auto* item = hip->gameObject()->AddComponent<PhysicalItem>();
  item->Softness = 0.7f;
  item->rigidbody = hip->GetComponent<Rigidbody2D>();
  return item;
}

TEST_F(CharacterTest, SyringeActsOnItsFirstBodyOnlyAndEmptiesInSixSeconds) {
  TestCharacter first = ReadyCharacter({0, 5});
  TestCharacter second = ReadyCharacter({6, 5});
  auto* syringe = Spawn("Items/Melee/SyringeHealth", {3, 0}, registry->transform())->GetComponent<Syringe>();
  ASSERT_TRUE(syringe && syringe->addHealthEffect && syringe->liquid);
  auto stab = [&](BalanceHip* hip) {
    // Lodging is reported by hand, so the dose is tested without a flight or a contact.
    syringe->Lodged(Stabbing{syringe->GetComponent<PhysicalItem>(), Flesh(hip), {1, 0}, {0, 0}});
  };
  stab(first.hips[2]);
  // From 100 the one dose adds 500. The second body and another segment of the first must add
  // nothing more, or this health would read 1100 at the end.
  EXPECT_FLOAT_EQ(first.player->health, 600);
  EXPECT_TRUE(syringe->isUsed);
  stab(second.hips[2]);
  stab(first.hips[1]);
  EXPECT_FLOAT_EQ(second.player->health, 100);
  EXPECT_FLOAT_EQ(first.player->health, 600);
  Transform* liquid = syringe->liquid->transform();
  // At 5.8 s some liquid is left, at 6.4 s it is gone, and by 7 s the emptying itself has ended.
  Seconds(5.8f);
  EXPECT_GT(liquid->localScale().x, 0);
  EXPECT_TRUE(syringe->IsEmptying());
  Seconds(0.6f);  // the thirteenth step
  EXPECT_FLOAT_EQ(liquid->localScale().x, 0);
  Seconds(0.6f);
  EXPECT_FALSE(syringe->IsEmptying());
}

TEST_F(RagdollTest, ThrownDeathSyringeKillsTheCharacterItLodgesIn) {
  Player* p = Spawn();
  Seconds(1);
  Vec3 chest = p->bodyHigh->transform()->position();
  GameObject* g = Instantiate(Templates::Load("Items/Melee/SyringeDie"), Vec3{chest.x - 1.5f, chest.y, 0}, 0,
                              registry->transform());
  g->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto* syringe = g->GetComponent<Syringe>();
  syringe->ThrowKnife(20 * g->GetComponent<Rigidbody2D>()->mass(), {1, 0});
  Seconds(1);
  EXPECT_TRUE(syringe->isUsed);
  EXPECT_FALSE(p->isAlive);
}

TEST_F(CharacterTest, DoublePressOnASyringeShowsItsPreview) {
  auto* syringe = Spawn("Items/Melee/SyringeImmortal", {0, 0}, registry->transform())->GetComponent<Syringe>();
  // Also rules out an empty pass, as shown starts out null and would equal a missing preview.
  ASSERT_TRUE(syringe->previewSprite);
  std::shared_ptr<Sprite> shown;
  auto token = TopRightPanel::setSprite.Add([&](std::shared_ptr<Sprite> s) { shown = std::move(s); });
  syringe->OnMouseDown();
  syringe->OnMouseDown();
  TopRightPanel::setSprite.Remove(token);
  EXPECT_EQ(shown, syringe->previewSprite);
}

// ---- the chainsaw ----

struct SawCase {
  const char* name;
  bool firstHittable;
  float gap;  // seconds between the two entries
  bool firstCut;
  bool secondCut;
};

class ChainsawTest : public CharacterTest, public ::testing::WithParamInterface<SawCase> {};

// Two one-segment characters enter the blade one after the other; a contact that passes the 0.3 s
// gate closes it whether or not it cuts.
TEST_P(ChainsawTest, CutsMarkedSegmentsBehindItsGate) {
  const SawCase& c = GetParam();
  GameObject* saw = Spawn("Items/Melee/Chainsaw", {0, 0}, registry->transform());
  // Kinematic, so contacts do not push the saw and the blade position read next stays valid.
  saw->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Vec3 blade = saw->GetComponentInChildren<ChainSawBlade>()->transform()->position();
  TestCharacter first = ReadyCharacter({-5, 5}, 1, 0);
  TestCharacter second = ReadyCharacter({5, 5}, 1, 0);
  if (c.firstHittable) first.hips[0]->gameObject()->AddComponent<KnifeHittable>();
  second.hips[0]->gameObject()->AddComponent<KnifeHittable>();
  auto* bleed = new GameObject("Bleed");
  bleed->SetActive(false);
  second.hips[0]->bloodBleed = bleed;
  Seconds(0.5f);
  first.hips[0]->transform()->SetPosition(blade);
  Frames(2);
  Seconds(c.gap);
  second.hips[0]->transform()->SetPosition(blade);
  Frames(2);
  EXPECT_EQ(first.player->health < 100, c.firstCut);
  EXPECT_EQ(second.player->health < 100, c.secondCut);
  EXPECT_EQ(second.hips[0]->isBleeding, c.secondCut);
}

// A gap of 0.1 s falls inside the 0.3 s gate and 0.4 s outside it. In the third row the unmarked
// segment is not cut but still closes the gate, so the marked one 0.1 s later is spared.
INSTANTIATE_TEST_SUITE_P(Entries, ChainsawTest,
                         ::testing::Values(SawCase{"marked_then_marked_soon", true, 0.1f, true, false},
                                           SawCase{"marked_then_marked_later", true, 0.4f, true, true},
                                           SawCase{"unmarked_then_marked_soon", false, 0.1f, false, false},
                                           SawCase{"unmarked_then_marked_later", false, 0.4f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
