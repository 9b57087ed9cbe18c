// Auto-attack of characters from the real templates: which enemy becomes the target and how long it
// stays one, what each kind of held item does to it, and the arms bringing a gun round to face it.
#include <cmath>

#include "editing/selectable_item.h"
#include "foundation/settings/settings_keys.h"
#include "platform/storage/save_store.h"
#include "tests/characters/holding_fixture.h"
#include "tests/weapons/weapons_fixture.h"
#include "vehicles/vehicle_part.h"
#include "weapons/explosive.h"
#include "weapons/flame_thrower_gun.h"
#include "weapons/gunshot_weapon.h"
#include "weapons/knife.h"

namespace game::test {
namespace {

// Common ground for the auto-attack tests: Arm hands a character a configured gun and ShotsOver
// measures its fire. Auto-attack works across frames, so the tests change state, advance time with
// Frames or Seconds, and only then read the outcome.
class AutoAttackTest : public HoldingTest<FiringRange<RagdollTest>> {
 protected:
  // A two-handed gun in p's hands, muzzle along its +x, firing pooled bullets.
  template <class Gun = GunshotWeapon> Gun* Arm(Player* p, Grip grip = Grip::TwoHanded) {
    Gun* gun = this->template MakeItem<Gun>(grip, HandPosition(p));
    // The two markers define the line of fire: from 0.2 to 0.3 along x, so the direction from
    // behind to muzzle is +x in the gun's space.
    gun->bulletPosition = Child(gun->gameObject(), "muzzle", {0.3f, 0});
    gun->bulletDirectionPosition = Child(gun->gameObject(), "behind", {0.2f, 0});
    gun->bulletPrefab = bulletTemplate_;
    gun->BulletSpeed = 100;
    gun->BulletDistance = 30;
    gun->RecoilForce = 0;  // without gravity a push would float the target out of range
    p->Take();
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(p->actualWeapon.Get(), gun->gameObject());
    return gun;
  }
  // Counts the shots of gun over s seconds (each shot stamps lastShootFrame).
  int ShotsOver(const GunshotWeapon* gun, float s) {
    int shots = 0;
    // Starting from the current stamp leaves out shots fired before the call.
    float last = gun->lastShootFrame;
    // Converts seconds to frames of 0.02 s. The added half rounds to the nearest whole frame, so 3
    // s gives 150 even if the float division lands just below it.
    for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) {
      Frames(1);
      if (gun->lastShootFrame != last) ++shots;
      last = gun->lastShootFrame;
    }
    return shots;
  }
};

// Follows one target through its life: the only enemy is chosen, a nearer one does not replace it,
// its death hands over to the nearer one, and leaving the range clears the target.
TEST_F(AutoAttackTest, KeepsItsTargetWhileItLivesAndIsInRange) {
  Player* p = Spawn(0);
  Player* far = Spawn(6);
  Seconds(0.3f);
  p->AutoAttack();
  Seconds(0.2f);
  ASSERT_EQ(p->autoAttackTarget.Get(), far);
  Player* near = Spawn(3);
  Seconds(1.5f);
  EXPECT_EQ(p->autoAttackTarget.Get(), far) << "a nearer enemy does not take over";
  far->Die();
  Seconds(1.5f);
  EXPECT_EQ(p->autoAttackTarget.Get(), near);
  near->transform()->SetPosition({p->AutoAttackRange + 5, kRootHeight});
  // The root and the ragdoll's bodies are moved separately, so that the whole character is out of
  // range and the bodies do not stay behind at the old place.
  for (const Ref<BalanceHip>& hip : near->hips) hip->rb->SetPosition(hip->rb->position() + Vec2{20, 0});
  Seconds(0.2f);
  EXPECT_FALSE(p->autoAttackTarget) << "out of range";
  // AutoAttack is a toggle: this second call switches the mode off and must also release the
  // coroutine.
  p->AutoAttack();
  EXPECT_FALSE(p->isAutoAttack);
  EXPECT_FALSE(p->autoAttackCoroutine);
}

// The team mate at 2 stands directly between the shooter at 0 and the enemy at 6, so the shots
// have to pass through it.
TEST_F(AutoAttackTest, AGunFiresAtItsAutoAttackRateAndSparesTeamMates) {
  Player* p = Spawn(0);
  Player* mate = Spawn(2);
  Player* enemy = Spawn(6);
  enemy->isImmortal = true;
  SaveStore::Save(SettingsKeys::FriendlyFire, 1.f);  // team mates spare each other
  for (Player* red : {p, mate}) {
    red->team = Player::Team::Red;
    // The team is set on the player directly, so the registry's list of red objects is filled by
    // hand to agree with it.
    registry->redTeamObjects.emplace_back(red->gameObject());
  }
  auto* gun = Arm(p);
  gun->AutoAttackFireRate = 0.5f;
  Seconds(0.3f);
  p->AutoAttack();
  int shots = ShotsOver(gun, 3);
  EXPECT_EQ(p->autoAttackTarget.Get(), enemy);
  // AutoAttackFireRate acts as seconds between shots: 3 s at 0.5 s gives 6. Five is accepted
  // because the first shot need not fall at the very start.
  EXPECT_GE(shots, 5);
  EXPECT_LE(shots, 6);
  EXPECT_EQ(mate->health, 100) << "shots pass through the team mate in the line of fire";
  // With no bullet in flight the loop below would check nothing and still pass.
  ASSERT_FALSE(Flying().empty());
  for (Bullet* bullet : Flying()) {
    auto* shell = bullet->GetComponent<Collider2D>();
    for (const Ref<BalanceHip>& hip : mate->hips)
      EXPECT_TRUE(Physics2D::GetIgnoreCollision(shell, hip->GetComponent<Collider2D>()));
    // The enemy's body must remain hittable, which shows that collisions are ignored for the team
    // mate only and not switched off for the bullet altogether.
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(shell, enemy->hips[1]->GetComponent<Collider2D>()));
  }
}

// The rider at 2 is closer than the outsider at 7, so choosing the outsider shows that the rider
// was passed over as a friend and not for distance.
TEST_F(AutoAttackTest, RidersOfOneVehicleGroupAreFriendsNotTargets) {
  Player* p = Spawn(0);
  Player* rider = Spawn(2);
  Player* outsider = Spawn(7);
  auto* mine = (new GameObject("seatA"))->AddComponent<VehiclePart>();
  auto* theirs = (new GameObject("seatB"))->AddComponent<VehiclePart>();
  // Only one seat lists the group; the other seat's list is left as created. The link has to be
  // found from this side alone.
  theirs->currentObject = {Ref<VehiclePart>(theirs), Ref<VehiclePart>(mine)};
  p->InVehicle = mine->gameObject();
  rider->InVehicle = theirs->gameObject();
  Arm(p);
  Seconds(0.3f);
  p->AutoAttack();
  Seconds(0.2f);
  EXPECT_EQ(p->autoAttackTarget.Get(), outsider);
  ASSERT_EQ(p->friendList.size(), 1u);
  EXPECT_EQ(p->friendList[0].Get(), rider);
}

struct FlameCase {
  const char* name;
  float distance;
  bool burning;
};

class FlameReach : public AutoAttackTest, public ::testing::WithParamInterface<FlameCase> {};

// The attack range is raised to 20 so that both enemies, at 7 and at 12, lie inside it. What
// differs is then only the reach of the flames.
TEST_P(FlameReach, FlamesBurnOnlyWithinNineUnits) {
  Player* p = Spawn(0);
  Spawn(GetParam().distance);
  p->AutoAttackRange = 20;
  auto* flames = Arm<FlameThrowerGun>(p);
  Seconds(0.3f);
  p->AutoAttack();
  Seconds(1);
  EXPECT_EQ(flames->isFiring, GetParam().burning);
  Seconds(0.5f);
  // A second reading half a second later catches a gun that switches its fire on and off with
  // every attack pass.
  EXPECT_EQ(flames->isFiring, GetParam().burning) << "no toggle per pass";
}

INSTANTIATE_TEST_SUITE_P(Distances, FlameReach,
                         ::testing::Values(FlameCase{"Near", 7, true}, FlameCase{"Far", 12, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GrenadeCase {
  const char* name;
  bool enemy;
};

class Grenade : public AutoAttackTest, public ::testing::WithParamInterface<GrenadeCase> {};

// With or without an enemy at 20, activating the grenade has to end the same way: fuse lit, weapon
// reference empty and hands free.
TEST_P(Grenade, IsThrownAtAnEnemyOrActivatedAndDropped) {
  Player* p = Spawn(0);
  if (GetParam().enemy) Spawn(20);
  auto* grenade = MakeItem<Explosive>(Grip::Plain, HandPosition(p));
  auto* selection = grenade->gameObject()->AddComponent<SelectableItem>();
  selection->bindings = {{"OnPressActive", "Fire"}};
  Seconds(0.1f);
  p->Take();
  ASSERT_EQ(p->actualWeapon.Get(), grenade->gameObject());
  p->ActivateWeapon();
  // Read with no frame in between: the reference is cleared and the fuse lit within the call
  // itself. The grip gets 1.5 s to let go.
  EXPECT_FALSE(p->actualWeapon);
  EXPECT_TRUE(grenade->IsFuseLit());
  Seconds(1.5f);
  EXPECT_FALSE(grenade->GetComponent<PikableItem>()->InArm);
  EXPECT_FALSE(Hands(p)->currentlyHolding);
}

INSTANTIATE_TEST_SUITE_P(Cases, Grenade,
                         ::testing::Values(GrenadeCase{"NoEnemyWithin70", false}, GrenadeCase{"AtAnEnemy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bounds of the two cases mirror each other: negating and swapping -215 and 85 gives -85 and
// 215.
struct SwingCase {
  const char* name;
  bool flipped;
  float lowest, highest;
};

class KnifeSwing : public AutoAttackTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(KnifeSwing, SwingsTheMirroredWayWhenFlipped) {
  Player* p = Spawn(0);
  Player* enemy = Spawn(GetParam().flipped ? -1.5f : 1.5f);
  auto* knife = MakeItem<Knife>(Grip::Plain, HandPosition(p));
  knife->bladeLength = 0.5f;
  Seconds(0.2f);
  p->Take();
  ASSERT_EQ(p->actualWeapon.Get(), knife->gameObject());
  if (GetParam().flipped) p->Flip();  // already facing the enemy when the first swing starts
  p->AutoAttack();
  // The swing passes through its extremes between frames of rest, so the angle is sampled each
  // frame and the widest values kept. Both start at 0, the resting side of either bound.
  float lowest = 0, highest = 0;
  bool swung = false;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    float a = p->rightHandHigh->restingAngleTemp;
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
    // Accumulates over the loop, since the flag may be down again by the last frame.
    swung |= p->isAutoAttackMelee;
  }
  EXPECT_EQ(p->autoAttackTarget.Get(), enemy);
  EXPECT_EQ(p->isFlipped, GetParam().flipped) << "turned to face the enemy";
  EXPECT_TRUE(swung);
  EXPECT_NEAR(lowest, GetParam().lowest, 10.f);
  EXPECT_NEAR(highest, GetParam().highest, 10.f);
}

INSTANTIATE_TEST_SUITE_P(Facings, KnifeSwing,
                         ::testing::Values(SwingCase{"Right", false, -215, 85}, SwingCase{"Left", true, -85, 215}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AimCase {
  const char* name;
  Vec2 enemy;  // root of the enemy relative to the holder's spawn point
  Grip grip;
};

class ArmAiming : public AutoAttackTest, public ::testing::WithParamInterface<AimCase> {};

// Compares the gun's actual line of fire with the direction to the enemy once the arms have had
// 1.5 s to move.
TEST_P(ArmAiming, TheArmsBringTheGunToFaceTheTarget) {
  const AimCase& c = GetParam();
  Player* p = Spawn(0);
  Player* enemy = Spawn(c.enemy.x);
  // Spawn takes only x, so the height is added to each body afterwards.
  for (const Ref<BalanceHip>& hip : enemy->hips) hip->rb->SetPosition(hip->rb->position() + Vec2{0, c.enemy.y});
  auto* gun = Arm(p, c.grip);
  Seconds(0.3f);
  p->AutoAttack();
  Seconds(1.5f);
  ASSERT_EQ(p->autoAttackTarget.Get(), enemy);
  Vec2 muzzle = Vec2(gun->bulletPosition->position());
  Vec2 shot = (muzzle - Vec2(gun->bulletDirectionPosition->position())).Normalized();
  // The aim point is half a unit above the enemy's root, measured from the muzzle and not from the
  // shooter's body.
  Vec2 toTarget = (Vec2(enemy->transform()->position()) + Vec2{0, 0.5f} - muzzle).Normalized();
  // The cosine of 15 degrees is about 0.966; a larger dot product of these unit vectors means a
  // smaller error.
  EXPECT_GT(Vec2::Dot(shot, toTarget), std::cos(15 * Mathf::Deg2Rad))
      << "shot " << shot.x << ", " << shot.y << " target " << toTarget.x << ", " << toTarget.y;
}

// The cases cover both sides, both grips and a raised enemy. From root to root, {5, 3} lies about
// 31 degrees above level, roughly twice the allowed error, so the arms have to lift the gun.
INSTANTIATE_TEST_SUITE_P(Targets, ArmAiming,
                         ::testing::Values(AimCase{"RightTwoHanded", {6, 0}, Grip::TwoHanded},
                                           AimCase{"LeftTwoHanded", {-6, 0}, Grip::TwoHanded},
                                           AimCase{"AboveTwoHanded", {5, 3}, Grip::TwoHanded},
                                           AimCase{"RightOneHanded", {6, 0}, Grip::Gun}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
