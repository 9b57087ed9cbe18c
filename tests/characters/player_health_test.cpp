/*
 * Follows a character's health from the first hit through death, disappearance and revival.
 * TakeDamage filters a hit by type and resistance, lowers the health, redraws the bar and kills at
 * 0; Die then starts a timed dissolve that ends with the body destroyed, unless the Disappear
 * setting is 0. Regenerate, Revive and AddHealh bring a character back and cancel that countdown,
 * but not once it has lost a limb. Where a test changes a setting that death reads, it does so
 * before calling Die.
 */
#include <gtest/gtest.h>

#include "tests/characters/character_fixture.h"

namespace game::test {
namespace {

using RT = Player::ResistanceType;

// One row of the filter test: a hit, the resistance of the character it meets and the health left
// out of 100.
struct DamageCase {
  const char* name;
  float damage;
  RT attack;
  DamageType type;
  RT characterResistance;
  bool immortal;
  float expectedHealth;
};

class PlayerDamageTest : public CharacterTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PlayerDamageTest, FiltersByTypeAndResistance) {
  const DamageCase& k = GetParam();
  TestCharacter t = ReadyCharacter();
  Player* p = t.player;
  // Percentages taken off by damage type: a laser hit of 50 loses 40 percent and costs 30, leaving
  // 70; fire and explosions lose 20 percent and cost 40, leaving 60. Bullets pass uncut.
  p->laserResistance = 40;
  p->fireResistance = 20;
  // This resistance is all or nothing and works on the attack's own type. All stops a typed attack
  // but lets an untyped one (None) through, and a single type stops only its equal.
  p->resistanceType = k.characterResistance;
  p->isImmortal = k.immortal;
  p->TakeDamage(k.damage, k.attack, k.type);
  EXPECT_FLOAT_EQ(p->health, k.expectedHealth) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDamageTest,
    ::testing::Values(
        DamageCase{"laser cut by 40%", 50, RT::None, DamageType::Laser, RT::None, false, 70},
        DamageCase{"fire cut by 20%", 50, RT::None, DamageType::Fire, RT::None, false, 60},
        DamageCase{"explosion cut by fire resistance", 50, RT::None, DamageType::Explosion, RT::None, false, 60},
        DamageCase{"bullet never cut", 50, RT::None, DamageType::Bullet, RT::None, false, 50},
        DamageCase{"typed attack against All", 50, RT::Fire, DamageType::Fire, RT::All, false, 100},
        DamageCase{"typed attack against the same type", 50, RT::Light, DamageType::Bullet, RT::Light, false, 100},
        DamageCase{"typed attack against another type", 50, RT::Sound, DamageType::Bullet, RT::Light, false, 50},
        DamageCase{"untyped attack against All", 50, RT::None, DamageType::Bullet, RT::All, false, 50},
        DamageCase{"immortal", 50, RT::None, DamageType::Bullet, RT::None, true, 100},
        DamageCase{"no floor below 0", 130, RT::None, DamageType::Bullet, RT::None, false, 0}),
    [](const auto& info) {
      // GoogleTest does not accept spaces or signs in a test name, so they become underscores:
      // "laser cut by 40%" turns into "laser_cut_by_40_".
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(CharacterTest, HealthBarFollowsHealthAndDeathHidesIt) {
  TestCharacter t = ReadyCharacter();
  SpriteRenderer* fill = t.bar->spriteRenderer.Get();
  ASSERT_NE(fill, nullptr);
  t.player->TakeDamage(25, RT::None, DamageType::Bullet);
  // The bar's width is the share of health left times 0.5, here 0.375. The colour moves from green
  // to red by the same share: red is 1 - 0.75 and green 0.75.
  EXPECT_FLOAT_EQ(t.bar->transform()->localScale().x, 0.75f * 0.5f);
  EXPECT_FLOAT_EQ(fill->color.r, 0.25f);
  EXPECT_FLOAT_EQ(fill->color.g, 0.75f);
  t.player->TakeDamage(75, RT::None, DamageType::Bullet);  // exactly 0 kills
  EXPECT_FALSE(t.player->isAlive);
  EXPECT_FALSE(t.bar->gameObject()->activeSelf());
}

TEST_F(CharacterTest, HealthBarWidthSettingReachesEveryBar) {
  TestCharacter a = ReadyCharacter({0, 5});
  TestCharacter b = ReadyCharacter({5, 5});
  SetSetting(SettingsKeys::HealthBarWidth, 2);
  registry->OnHPBarSettingsChanged.Invoke();
  // The hit is too small to change the share noticeably but makes the bar follow the new setting.
  // At width 2 a full bar has a scale of 1, double the 0.5 of the default.
  a.player->TakeDamage(0.0001f, RT::None, DamageType::Bullet);
  EXPECT_NEAR(a.bar->transform()->localScale().x, 1.f, 1e-4f);
  // Width 0 hides the bars altogether, also that of the character that was never hit.
  SetSetting(SettingsKeys::HealthBarWidth, 0);
  registry->OnHPBarSettingsChanged.Invoke();
  EXPECT_FALSE(a.bar->gameObject()->activeSelf());
  EXPECT_FALSE(b.bar->gameObject()->activeSelf());
}

TEST_F(CharacterTest, AddedHealthKeepsAFullBarUntilBelowMaximum) {
  TestCharacter t = ReadyCharacter();
  // Adds 500 on top of 100 without raising maxHealth, so the bar's share has to be capped. After
  // 400 damage 200 is left and the bar is still full; after 150 more, 50 of 100 shows as half.
  t.player->AddHealh();
  EXPECT_FLOAT_EQ(t.player->health, 600);
  EXPECT_FLOAT_EQ(t.player->maxHealth, 100);
  t.player->TakeDamage(400, RT::None, DamageType::Bullet);
  EXPECT_FLOAT_EQ(t.bar->transform()->localScale().x, t.bar->MaxSliderValue());
  t.player->TakeDamage(150, RT::None, DamageType::Bullet);
  EXPECT_FLOAT_EQ(t.bar->transform()->localScale().x, 0.5f * t.bar->MaxSliderValue());
}

TEST_F(CharacterTest, DeathRaisesOnceAndGoesLimp) {
  TestCharacter t = ReadyCharacter();
  SetSetting(SettingsKeys::Disappear, 0);
  int died = 0;
  t.player->OnPlayerDied.Add([&] { ++died; });
  t.player->Die();
  // The second call must do nothing, so listeners hear of one death only.
  t.player->Die();
  EXPECT_EQ(died, 1);
  EXPECT_FALSE(t.player->isAlive);
  EXPECT_FLOAT_EQ(t.player->health, 0);
  // The balancing of each segment is switched off, which lets the body fall. Later damage must not
  // push the health below 0.
  for (BalanceHip* hip : t.hips) EXPECT_FALSE(hip->enabled());
  t.player->TakeDamage(10, RT::None, DamageType::Bullet);
  EXPECT_FLOAT_EQ(t.player->health, 0);
}

TEST_F(CharacterTest, DisappearOffKeepsTheBody) {
  TestCharacter t = ReadyCharacter();
  SetSetting(SettingsKeys::Disappear, 0);
  SetSetting(SettingsKeys::Drop, 0);
  Ref<GameObject> root = t.root();
  t.player->Die();
  // Longer than the 21 s after which the next test finds a disappearing body destroyed.
  Seconds(30);
  ASSERT_TRUE(root);
  for (HipCollider* s : t.surfaces) EXPECT_FLOAT_EQ(s->material->GetFloat("_FullAlphaDissolveFade"), 1);
}

TEST_F(CharacterTest, DisappearOnDissolvesFleshThenBonesAndDestroys) {
  TestCharacter t = ReadyCharacter();
  Ref<GameObject> root = t.root();
  t.player->Die();  // "Disappear" defaults to 1
  // The stages follow in order: after 6 s the flesh is partly dissolved and the bones are still
  // whole, after 14 s the flesh is gone, and after 21 s the whole body is destroyed.
  Seconds(6);
  HipCollider* s = t.surfaces[0];
  float flesh = s->material->GetFloat("_FullAlphaDissolveFade");
  EXPECT_LT(flesh, 1);
  EXPECT_GT(flesh, 0);
  EXPECT_FLOAT_EQ(s->boneMaterial->GetFloat("_CustomFadeAlpha"), 1);
  Seconds(8);
  EXPECT_LE(s->material->GetFloat("_FullAlphaDissolveFade"), 0);
  Seconds(7);
  EXPECT_FALSE(root);
}

TEST_F(CharacterTest, RegenerationCancelsThePendingDisappearance) {
  TestCharacter t = ReadyCharacter();
  Ref<GameObject> root = t.root();
  t.player->TakeDamage(30, RT::None, DamageType::Bullet);
  t.player->Die();
  // Comes back in the middle of the dissolve, so the fade must return to 1 as well. Health goes to
  // the recorded 100, not to the 70 it had before dying.
  Seconds(6);
  t.player->Regenerate();
  EXPECT_TRUE(t.player->isAlive);
  EXPECT_FLOAT_EQ(t.player->health, 100);
  EXPECT_TRUE(t.bar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(t.surfaces[0]->material->GetFloat("_FullAlphaDissolveFade"), 1);
  // Passes the time at which the old countdown would have destroyed the body, proving that it was
  // cancelled and not merely hidden.
  Seconds(25);
  ASSERT_TRUE(root);
  t.player->TakeDamage(10, RT::None, DamageType::Bullet);
  EXPECT_TRUE(t.player->isAlive);
  EXPECT_TRUE(t.hips[0]->enabled());  // the staged restore brought balance back
}

TEST_F(CharacterTest, ReviveAndAddedHealthAlsoCancelTheDisappearance) {
  TestCharacter a = ReadyCharacter({0, 5});
  TestCharacter b = ReadyCharacter({5, 5});
  Ref<GameObject> ra = a.root(), rb = b.root();
  a.player->Die();
  b.player->Die();
  Seconds(1);
  a.player->Revive();
  b.player->AddHealh();
  Seconds(25);
  EXPECT_TRUE(ra);
  EXPECT_TRUE(rb);
  EXPECT_TRUE(a.player->isAlive);
  // Added to the 0 health of a dead character, the 500 is the whole amount.
  EXPECT_FLOAT_EQ(b.player->health, 500);
}

TEST_F(CharacterTest, DismemberedCharacterCannotBeBroughtBack) {
  TestCharacter t = ReadyCharacter();
  SetSetting(SettingsKeys::Disappear, 0);
  t.player->isDismembered = true;
  t.player->Die();
  t.player->Regenerate();
  t.player->AddHealh();
  t.player->Revive();
  EXPECT_FALSE(t.player->isAlive);
}

TEST_F(CharacterTest, HipDamageSpreadsOverSegmentsAndNeedsSegments) {
  TestCharacter t = ReadyCharacter();
  // The damage is divided by the number of segments: 100 / 4 = 25.
  t.player->TakeDamageFromHip(100.f);
  EXPECT_FLOAT_EQ(t.player->health, 75);

  auto* lone = (new GameObject("Lone"))->AddComponent<Player>();
  Frames(2);
  // With no segments there is nothing to divide by, so the call must leave the health alone.
  lone->TakeDamageFromHip(100.f);
  EXPECT_FLOAT_EQ(lone->health, 100);
}

// Breaks the hinge of segment i by pulling the segment away.
void BreakLimb(TestCharacter& t, int i) {
  auto* hinge = t.hips[i]->GetComponent<HingeJoint2D>();
  // A failed assertion leaves only this helper, not the test that called it.
  ASSERT_NE(hinge, nullptr);
  // The hinge does not break in this call but when the physics steps next strain it, so callers
  // run a few frames before checking.
  hinge->SetBreakForce(1);
  t.hips[i]->Rb()->SetVelocity({40, 0});
}

TEST_F(CharacterTest, LostLimbBleedsOutAndTwoLimbsBleedTwiceAsFast) {
  // The two characters stand 20 units apart so that flying limbs of one do not hit the other.
  TestCharacter one = ReadyCharacter({0, 5}, 4, 1);
  TestCharacter two = ReadyCharacter({20, 5}, 4, 1);
  BreakLimb(one, 3);
  BreakLimb(two, 3);
  BreakLimb(two, 2);
  Frames(3);
  ASSERT_TRUE(one.hips[3]->isDismembered);
  EXPECT_TRUE(one.player->isDismembered);
  EXPECT_FLOAT_EQ(one.player->hipDamageValue, 5);
  EXPECT_FLOAT_EQ(two.player->hipDamageValue, 10);
  // Notes what was lost up to now, so that the figures below cover only the bleeding of the next
  // second.
  float lostOne = 100 - one.player->health, lostTwo = 100 - two.player->health;
  Seconds(1);
  // Health lost since the note above. At 5 / 4 = 1.25 a tick and one tick every 0.06 s, about 16
  // ticks cost 20.
  lostOne = 100 - one.player->health - lostOne;
  lostTwo = 100 - two.player->health - lostTwo;
  // 5 / 4 segments a tick, a tick every 0.05 s rounded up to whole 0.02 s frames.
  EXPECT_GE(lostOne, 15);
  EXPECT_LE(lostOne, 26);
  // Twice the loss, give or take about one tick of 1.25.
  EXPECT_NEAR(lostTwo, 2 * lostOne, 1.3f);
  Seconds(5);
  EXPECT_FALSE(one.player->isAlive);
  // The character bled to death with a limb missing, so regeneration is refused.
  one.player->Regenerate();
  EXPECT_FALSE(one.player->isAlive);
}

TEST_F(CharacterTest, LostImportantSegmentKills) {
  // With 3 as the last argument the loss of segment 3 kills at once; with 1, as in the bleeding
  // test, it did not.
  TestCharacter t = ReadyCharacter({0, 5}, 4, 3);
  BreakLimb(t, 3);
  Frames(3);
  EXPECT_FALSE(t.player->isAlive);
}

TEST_F(CharacterTest, RecordedPositionsDropFarSegments) {
  TestCharacter t = ReadyCharacter();
  t.player->SaveHipPosition();
  ASSERT_EQ(t.player->hipsPositions.size(), 4u);
  t.player->CompareHipPosition();  // segments 2 and 3 stand more than 2 units below segment 0
  // The hinge disappears with the next frame, not during the call. Segment 1 is near enough to
  // keep its own.
  Frames(1);
  EXPECT_EQ(t.hips[1]->GetComponent<HingeJoint2D>() != nullptr, true);
  EXPECT_EQ(t.hips[3]->GetComponent<HingeJoint2D>(), nullptr);
  EXPECT_FALSE(t.hips[3]->enabled());
}

}  // namespace
}  // namespace game::test
