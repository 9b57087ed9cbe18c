// The ultrasound wave in a stepped world: its radius run, whom it spares, and sound resistance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/templates.h"
#include "tests/characters/character_fixture.h"
#include "weapons/ultrasound_effect.h"

namespace game::test {
namespace {

// Waves here are put together by hand from a bare object, a trigger circle and the effect, so each
// test picks the owner, the radius limit and the starting radius itself.
class UltraSoundTest : public CharacterTest {
 protected:
  // A switched-off wave at the given point, owned by owner (may be none).
  UltraSoundEffect* MakeWave(Vec2 at, Player* owner, int maxRadius, float radius = 0) {
    auto* g = new GameObject("UltraSound");
    // Goes inactive before the effect is added, so the owner, circle and radii are all filled in
    // before a test calls Activate.
    g->SetActive(false);
    g->transform()->SetPosition(at);
    auto* ring = g->AddComponent<CircleCollider2D>();
    ring->SetIsTrigger(true);
    auto* wave = g->AddComponent<UltraSoundEffect>();
    wave->player = owner;
    wave->circle = ring;
    wave->maxRadius = maxRadius;
    wave->Radius = radius;
    return wave;
  }
  // One hip still enabled is enough for false, so a character that is only partly knocked over
  // does not count.
  static bool BalanceLost(const TestCharacter& t) {
    for (BalanceHip* hip : t.hips)
      if (hip->enabled()) return false;
    return true;
  }
};

TEST_F(UltraSoundTest, RadiusRunsToMaxRadiusAndStartsAgain) {
  TestCharacter bystander = ReadyCharacter({1, 5});
  UltraSoundEffect* wave = MakeWave({0, 5}, nullptr, 2);
  wave->Activate();
  EXPECT_TRUE(wave->IsActive());
  // The first entry is read before any frame runs: starting from radius 0, Activate itself must
  // already have taken the step to 0.4.
  std::vector<float> run{wave->Radius};
  // Only changes are recorded, so the frames between steps drop out. The cap of 200 frames ends
  // the loop if the radius stalls, and the size check then fails.
  for (int frame = 0; frame < 200 && run.size() < 8; ++frame) {
    Frames(1);
    if (wave->Radius != run.back()) run.push_back(wave->Radius);
  }
  // With a limit of 2 and steps of 0.4, reaching 2.0 does not restart the run; it goes one step
  // past, to 2.4, and then begins again at 0.4, not at 0.
  std::vector<float> expected{0.4f, 0.8f, 1.2f, 1.6f, 2.0f, 2.4f, 0.4f, 0.8f};
  ASSERT_EQ(run.size(), expected.size());
  for (size_t i = 0; i < run.size(); ++i) EXPECT_NEAR(run[i], expected[i], 1e-4f) << i;
  EXPECT_GT(wave->circle->radius(), 0.05f);        // the ring pulses
  EXPECT_FLOAT_EQ(bystander.player->health, 100);  // no owner, no harm
  wave->Deactivate();
  float stopped = wave->Radius;
  Seconds(1);
  EXPECT_FALSE(wave->IsActive());
  EXPECT_FLOAT_EQ(wave->Radius, stopped);
}

// A friendlyFire setting of 1 spares the team mate and 0 lets the wave hit it.
struct SpareCase {
  const char* name;
  float friendlyFire;
  bool mateHit;
};

class UltraSoundSpareTest : public UltraSoundTest, public ::testing::WithParamInterface<SpareCase> {};

// Owner, a team mate and a stranger all stand in the wave; every segment of theirs is inside it.
TEST_P(UltraSoundSpareTest, SparesTheOwnerAndItsTeamOnlyWithFriendlyFire) {
  SetSetting(SettingsKeys::FriendlyFire, GetParam().friendlyFire);
  TestCharacter owner = ReadyCharacter({0, 5});
  TestCharacter mate = ReadyCharacter({1.5f, 5});
  TestCharacter stranger = ReadyCharacter({-1.5f, 5});
  owner.player->team = mate.player->team = Player::Team::Red;
  registry->redTeamObjects = {owner.root(), mate.root()};
  // Starting at radius 5 puts the characters standing 1.5 to either side well inside from the
  // first step.
  UltraSoundEffect* wave = MakeWave({0, 5}, owner.player, 10, 5);
  wave->Activate();
  Seconds(0.55f);  // one step: each character is hit once, whichever segments are inside
  EXPECT_FLOAT_EQ(owner.player->health, 100);
  EXPECT_FALSE(BalanceLost(owner));
  // One hit takes 10 from 100; a hit for each segment, or a second step, would leave less.
  EXPECT_FLOAT_EQ(stranger.player->health, 90);
  EXPECT_TRUE(BalanceLost(stranger));
  EXPECT_FLOAT_EQ(mate.player->health, GetParam().mateHit ? 90 : 100);
  EXPECT_EQ(BalanceLost(mate), GetParam().mateHit);
}

INSTANTIATE_TEST_SUITE_P(FriendlyFire, UltraSoundSpareTest,
                         ::testing::Values(SpareCase{"on", 1, false}, SpareCase{"off", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UltraSoundTest, SoundResistanceKeepsHealthButNotBalance) {
  TestCharacter owner = ReadyCharacter({0, 5});
  TestCharacter deaf = ReadyCharacter({1.5f, 5});
  // Resistance is the only thing set on this character, which otherwise stands like the stranger
  // above, who loses 10.
  deaf.player->resistanceType = Player::ResistanceType::Sound;
  MakeWave({0, 5}, owner.player, 10, 5)->Activate();
  Seconds(0.55f);
  EXPECT_TRUE(BalanceLost(deaf));
  EXPECT_FLOAT_EQ(deaf.player->health, 100);
}

TEST_F(UltraSoundTest, SpecialCharacterCarriesItsWave) {
  GameObject* g =
      Instantiate(Templates::Load("Items/Characters/CharacterMonster"), Vec3{0, 0, 0}, 0, registry->transform());
  auto* p = g->GetComponent<Player>();
  ASSERT_TRUE(p && p->isMonster && p->monsterWeapon);
  auto* wave = p->monsterWeapon->GetComponent<UltraSoundEffect>();
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->player.Get(), p);
  EXPECT_TRUE(p->monsterWeapon->CompareTag("UltraSound"));
  EXPECT_GT(wave->maxRadius, 0);
  EXPECT_FALSE(wave->IsActive());
}

}  // namespace
}  // namespace game::test
