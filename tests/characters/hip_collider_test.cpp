/*
 * Checks how fire, acid and the glitch effect show on a character's segments and what fire and
 * acid cost in health. An effect starts on one HipCollider; a burning segment waits in the
 * player's hipsToBurn, and a tick raises its fadeValue, writes that to the material, takes health
 * and lights the neighbours in nextHipsTourn. Tests that need exact numbers empty that list, raise
 * the health or make the player immortal, so that neither spreading nor death disturbs them. The
 * waits are fitted to the tick lengths, so a change of timing in HipCollider moves the expected
 * values.
 */
#include <gtest/gtest.h>

#include "tests/characters/character_fixture.h"
#include "weapons/acid.h"

namespace game::test {
namespace {

// The -1 for a missing material cannot be taken for a real fade of 0.
float Look(const HipCollider* s, const char* p) { return s->material ? s->material->GetFloat(p) : -1; }

// Uses MakeCharacter and two frames instead of ReadyCharacter, so that Ignite comes early: the
// flag is set, but the segment does not enter the queue.
TEST_F(CharacterTest, IgnitionBeforeTheMaterialOnlyMarksBurning) {
  TestCharacter t = MakeCharacter({0, 5});
  Frames(2);
  t.surfaces[0]->Ignite(false);
  EXPECT_TRUE(t.surfaces[0]->isBurning);
  EXPECT_TRUE(t.player->hipsToBurn.empty());
}

TEST_F(CharacterTest, BurningTicksDamagesAndSpreadsToNeighbours) {
  SetSetting(SettingsKeys::Disappear, 0);
  TestCharacter t = ReadyCharacter();
  HipCollider* first = t.surfaces[0];
  first->Ignite(false);
  EXPECT_EQ(t.player->hipsToBurn.size(), 1u);
  EXPECT_FALSE(t.surfaces[1]->isBurning);
  // Long enough for one tick: the fade goes from 0 to 0.1 and health from 100 to 100 - 15 = 85.
  // Segment 2 stays unlit because segment 1 has only just caught fire and has had no tick of its
  // own to pass it on.
  Seconds(0.44f);
  EXPECT_FLOAT_EQ(first->fadeValue, 0.1f);
  EXPECT_FLOAT_EQ(t.player->health, 85);
  EXPECT_FLOAT_EQ(Look(first, "_PoisonFade"), 0.1f);
  EXPECT_TRUE(first->flames[0]->activeSelf());
  EXPECT_TRUE(t.surfaces[1]->isBurning);  // spread at the end of the first tick
  EXPECT_FALSE(t.surfaces[2]->isBurning);
  Color tint = first->material->GetColor("_PoisonColor");
  EXPECT_FLOAT_EQ(tint.r, HipCollider::kBurnColor.r);
}

TEST_F(CharacterTest, ASegmentInTheQueueIsNotQueuedAgain) {
  TestCharacter t = ReadyCharacter();
  // Without neighbours the fire cannot spread, so any health lost comes from this segment alone.
  // Three queue entries would give a fade of 0.3 and cost 45; a single one gives 0.1 and 15.
  t.surfaces[0]->nextHipsTourn.clear();
  for (int n = 0; n < 3; ++n) t.surfaces[0]->Ignite(false);
  EXPECT_EQ(t.player->hipsToBurn.size(), 1u);
  Seconds(2);
  EXPECT_FLOAT_EQ(t.surfaces[0]->fadeValue, 0.1f);
  EXPECT_FLOAT_EQ(t.player->health, 85);
}

TEST_F(CharacterTest, BurningStopsFiveSecondsAfterTheLastTouchAndCools) {
  SetSetting(SettingsKeys::Disappear, 0);
  TestCharacter t = ReadyCharacter();
  HipCollider* s = t.surfaces[3];
  s->nextHipsTourn.clear();
  t.player->isImmortal = true;  // watch the look, not the death
  s->Ignite(false);
  Seconds(3);
  s->Ignite(false);  // restarts the 5 s
  // Seven seconds after the first touch and four after the second: the first touch alone would
  // have ended at 5 s, the second moves the end to 8 s. The next wait reaches 8.2 s.
  Seconds(4);
  EXPECT_TRUE(s->isBurning);
  Seconds(1.2f);
  EXPECT_FALSE(s->isBurning);
  EXPECT_FLOAT_EQ(s->fadeValue, 0.2f);  // two ticks
  // One second of delay, one step of 0.6 s and 0.1 s to spare. The step takes 0.3 from a fade of
  // 0.2, and the result stops at 0 instead of going negative. The flames outlive the fade and are
  // hidden one after another later.
  Seconds(1 + 0.6f + 0.1f);             // one cool-down tick of 0.3
  EXPECT_FLOAT_EQ(s->fadeValue, 0);
  EXPECT_FLOAT_EQ(Look(s, "_PoisonFade"), 0);
  EXPECT_TRUE(s->flames[0]->activeSelf());
  EXPECT_TRUE(s->flames[1]->activeSelf());
  Seconds(1.3f * 2 + 0.2f);
  EXPECT_FALSE(s->flames[0]->activeSelf());
  EXPECT_FALSE(s->flames[1]->activeSelf());
  EXPECT_FALSE(s->c);
}

TEST_F(CharacterTest, ASegmentBurnsOutAgainAfterASecondIgnition) {
  TestCharacter t = ReadyCharacter();
  HipCollider* s = t.surfaces[3];
  s->nextHipsTourn.clear();
  t.player->isImmortal = true;
  // The second round starts at 5.2 s, just after the first fire went out and before its cool-down
  // has taken a step. It must again last 5 s, with nothing left from round one to shorten or
  // prolong it.
  for (int round = 0; round < 2; ++round) {
    s->Ignite(false);
    Seconds(4.8f);
    EXPECT_TRUE(s->isBurning) << round;
    Seconds(0.4f);
    EXPECT_FALSE(s->isBurning) << round;
  }
}

TEST_F(CharacterTest, CoolDownDealsFireDamagePerTick) {
  SetSetting(SettingsKeys::Disappear, 0);
  TestCharacter t = ReadyCharacter();
  HipCollider* s = t.surfaces[3];
  s->fadeValue = 1;
  // Enough health to live through four cool-down steps at 15 each; from 100 the neighbours or a
  // low start could blur the count. The last step lowers the fade by only 0.1 but still costs the
  // full 15.
  t.player->health = 1000;
  s->Extinguish();
  Seconds(1 + 0.6f * 4 + 0.2f);  // 1.0 -> 0.7 -> 0.4 -> 0.1 -> 0
  EXPECT_FLOAT_EQ(s->fadeValue, 0);
  EXPECT_FLOAT_EQ(t.player->health, 1000 - 4 * 15);
  s->StartAcid();  // refused while the cool-down still hides its flames
  EXPECT_FALSE(s->isAciding);
}

TEST_F(CharacterTest, FireProofSegmentShowsOnlyTheGlowAndStillHurts) {
  TestCharacter t = ReadyCharacter();
  HipCollider* s = t.surfaces[0];
  s->isFireProof = true;
  s->nextHipsTourn.clear();
  s->Ignite(false);
  Seconds(0.5f);
  // The glow goes to _AddColorFade instead of _PoisonFade and the flame stays hidden, yet the tick
  // takes the same 15 health as on an ordinary segment.
  EXPECT_FLOAT_EQ(Look(s, "_AddColorFade"), 0.1f);
  EXPECT_FLOAT_EQ(Look(s, "_PoisonFade"), 0);
  EXPECT_FALSE(s->flames[0]->activeSelf());
  EXPECT_FLOAT_EQ(t.player->health, 85);
}

TEST_F(CharacterTest, DissolvingBurnDealsTwoAndHidesTheSegment) {
  TestCharacter t = ReadyCharacter();
  HipCollider* s = t.surfaces[3];
  s->nextHipsTourn.clear();
  s->Ignite(true);
  Seconds(0.5f);
  // Igniting with true costs 2 health in the tick where false costs 15. The segment's object is
  // still active at 0.5 s and is switched off by 2.6 s.
  EXPECT_FLOAT_EQ(t.player->health, 98);
  EXPECT_TRUE(t.hips[3]->gameObject()->activeSelf());
  Seconds(2.1f);
  EXPECT_FALSE(t.hips[3]->gameObject()->activeSelf());
}

// A static "Flame" trigger placed on a segment sets it alight; the fire spreads and hurts.
TEST_F(CharacterTest, FlamePropIgnitesTheSegmentItTouches) {
  SetSetting(SettingsKeys::Disappear, 0);
  TestCharacter t = ReadyCharacter();
  auto* flame = new GameObject("Torch");
  flame->tag = "Flame";
  flame->transform()->SetPosition(t.hips[3]->transform()->position());
  flame->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  auto* box = flame->AddComponent<BoxCollider2D>();
  box->SetSize({1, 1});
  box->SetIsTrigger(true);
  // The trigger needs a few physics steps to report its contact with the segment.
  Frames(3);
  EXPECT_TRUE(t.surfaces[3]->isBurning);
  Seconds(1);
  EXPECT_TRUE(t.surfaces[2]->isBurning);
  EXPECT_LT(t.player->health, 100);
}

TEST_F(CharacterTest, AcidTicksSpreadAndKeepGoing) {
  SetSetting(SettingsKeys::Disappear, 0);
  TestCharacter t = ReadyCharacter();
  HipCollider* s = t.surfaces[0];
  s->acidResistance = 2;
  t.player->health = 1000;
  s->StartAcid();
  EXPECT_TRUE(s->isAciding);
  // One acid tick fits in 0.84 s: the fade rises by 0.2 and 30 health go, leaving 970. The 1000
  // set above keeps the character alive while the acid spreads through the four further ticks
  // below.
  Seconds(0.84f);
  EXPECT_FLOAT_EQ(s->fadeValue, 0.2f);
  EXPECT_FLOAT_EQ(t.player->health, 970);
  EXPECT_TRUE(t.surfaces[1]->isAciding);  // spread
  Color tint = s->material->GetColor("_PoisonColor");
  EXPECT_FLOAT_EQ(tint.g, HipCollider::kAcidColor.g);
  Seconds(0.84f * 4);
  EXPECT_FLOAT_EQ(s->fadeValue, 1);  // full fade in five ticks
  EXPECT_TRUE(s->c);                 // acid never stops by itself
}

TEST_F(CharacterTest, AcidPoolKillsAndTheBodyDisappears) {
  TestCharacter t = ReadyCharacter();
  // The Ref turns false once the object is destroyed, so it can be tested after the body has gone.
  // The Disappear setting is left alone here, as its default lets the body vanish.
  Ref<GameObject> root = t.root();
  auto* pool = new GameObject("AcidPool");
  pool->transform()->SetPosition(t.hips[1]->transform()->position());
  pool->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  auto* box = pool->AddComponent<BoxCollider2D>();
  box->SetSize({1, 1});
  box->SetIsTrigger(true);
  pool->AddComponent<Acid>();
  Frames(3);
  EXPECT_TRUE(t.surfaces[1]->isAciding);
  Seconds(6);
  EXPECT_FALSE(t.player->isAlive);
  EXPECT_GT(t.surfaces[1]->material->GetFloat("_PoisonFade"), 0.4f);
  Seconds(21);
  EXPECT_FALSE(root);
}

TEST_F(CharacterTest, SegmentWithoutCharacterBurnsOnItsOwn) {
  TestCharacter t = ReadyCharacter();
  HipCollider* s = t.surfaces[3];
  // Cut off from its player, the segment has no queue to wait in and must run the tick itself. The
  // fade still rises by 0.1, but the character it came from keeps its 100 health.
  s->player = nullptr;
  s->nextHipsTourn.clear();
  s->Ignite(false);
  EXPECT_TRUE(s->c);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(s->fadeValue, 0.1f);
  EXPECT_FLOAT_EQ(t.player->health, 100);
  EXPECT_FALSE(s->c);
}

TEST_F(CharacterTest, GlitchSetsAndClearsTheLook) {
  TestCharacter t = ReadyCharacter();
  t.surfaces[0]->Glitch();
  EXPECT_FLOAT_EQ(Look(t.surfaces[0], "_GlitchFade"), 0.6f);
  t.surfaces[0]->StopGlitch();
  EXPECT_FLOAT_EQ(Look(t.surfaces[0], "_GlitchFade"), 0);
}

}  // namespace
}  // namespace game::test
