// A held firearm keeps its holder (by the setting "CanHoortMe") and the holder's friends out of its
// line of fire; CustomFire never spares the holder's own body.
#include "platform/storage/save_store.h"
#include "tests/characters/character_fixture.h"
#include "tests/weapons/weapons_fixture.h"

namespace game::test {
namespace {

struct HolderCase {
  const char* name;
  float canHurtMe;
  bool custom;  // CustomFire instead of Fire
  bool holderSpared;
};

class HeldGun : public FiringRange<CharacterTest>, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(HeldGun, SparesTheRightColliders) {
  SaveStore::Save(SettingsKeys::CanHoortMe, GetParam().canHurtMe);
  TestCharacter holder = MakeCharacter({0, 5}, 2);
  TestCharacter mate = MakeCharacter({3, 5}, 2);
  holder.player->friendList.emplace_back(mate.player);
  GunshotWeapon* gun = MakeGun({0, 0});
  gun->Player = holder.player;
  Seconds(0.6f);

  if (GetParam().custom) gun->CustomFire(0.1f);
  else gun->Fire();
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_TRUE(gun->ignoreCollision->empty());
  auto* shell = Flying()[0]->GetComponent<Collider2D>();
  for (HipCollider* segment : holder.surfaces)
    EXPECT_EQ(Physics2D::GetIgnoreCollision(shell, segment->GetComponent<Collider2D>()), GetParam().holderSpared);
  for (HipCollider* segment : mate.surfaces)
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(shell, segment->GetComponent<Collider2D>()));
}

INSTANTIATE_TEST_SUITE_P(Settings, HeldGun,
                         ::testing::Values(HolderCase{"FireSparesTheHolder", 1, false, true},
                                           HolderCase{"FireMayHurtTheHolder", 0, false, false},
                                           HolderCase{"CustomFireNeverSparesTheHolder", 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
