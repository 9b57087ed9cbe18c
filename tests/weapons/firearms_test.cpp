// Firearms: the burst, the shotgun's pellets, and auto-aim picking, keeping and dropping targets among
// real characters.
#include "foundation/collision/ignore_collision_stack_controller.h"
#include "platform/core/transform.h"
#include "tests/characters/character_fixture.h"
#include "tests/weapons/weapons_fixture.h"
#include "vehicles/vehicle_part.h"
#include "weapons/automatic_weapon.h"
#include "weapons/shotgun.h"
#include "weapons/weapon_aim_target.h"

namespace game::test {
namespace {

// Fires and aims guns in a stepped world, and judges them by the bullets in flight, the state of
// the gun's body and the target it holds. Characters get a WeaponAimTarget on each surface, which
// is what lets auto-aim find them. Tests first let game time run, because a gun's first rate
// window opens only after FireRate has passed. Aiming happens in frames after the AutoAim()
// toggle, so a target is read only once frames have run, and a second AutoAim() call switches
// aiming off.
class FirearmTest : public FiringRange<CharacterTest> {
 protected:
  // A character whose segments auto-aim may pick, standing with its top segment at `at`.
  TestCharacter Target(Vec2 at, int segments = 2) {
    TestCharacter t = MakeCharacter(at, segments);
    for (HipCollider* s : t.surfaces) s->gameObject()->AddComponent<WeaponAimTarget>()->Player = t.player;
    return t;
  }
};

TEST_F(FirearmTest, ABurstFiresThreeShotsApartWithAnUpwardKickAndNoFourth) {
  GunshotWeapon* gun = MakeGun();
  gun->IsSemiAutomatic = true;
  gun->ShootsPerActive = 3;
  gun->FireRate = 0.5f;
  // Without recoil, the upward velocity checked below comes from the burst's own kick.
  gun->WeaponRecoil = 0;
  // At 10 m/s a bullet lasts 10 s, so the number in flight equals the number of shots fired.
  gun->BulletDistance = 100;
  Seconds(0.6f);
  gun->Fire();
  EXPECT_EQ(Flying().size(), 1u);  // the first shot inside the call, and no single shot after it
  Frames(1);
  EXPECT_GT(gun->GetComponent<Rigidbody2D>()->velocity().y, 0);
  // The checks bracket the gaps: one shot at about 0.08 s, two by 0.23 s, three by 0.43 s. The
  // last check, near 0.73 s, is past FireRate, so the burst does not start again by itself.
  Seconds(0.08f);
  EXPECT_EQ(Flying().size(), 1u);
  Seconds(0.15f);
  EXPECT_EQ(Flying().size(), 2u);
  Seconds(0.2f);
  EXPECT_EQ(Flying().size(), 3u);
  Seconds(0.3f);
  EXPECT_EQ(Flying().size(), 3u);
  EXPECT_TRUE(gun->ignoreCollision->empty());
}

TEST_F(FirearmTest, AutoFireOffStopsTheStreamButNotTheGunsOtherRoutines) {
  GunshotWeapon* gun = MakeGun();
  // Shorter than the stream's interval, so the rate gate does not hold back the stream's shots.
  gun->FireRate = 0.1f;
  gun->AutoAttackFireRate = 0.2f;
  gun->BulletDistance = 100;
  int ticks = 0;
  // The counter is a parameter, not a capture: the lambda object dies at the end of this
  // statement, while the coroutine frame keeps its parameters for as long as the routine runs.
  gun->StartRoutine([](int& n) -> Routine {
    while (true) {
      ++n;
      co_await NextFrame();
    }
  }(ticks));
  Seconds(0.2f);
  gun->AutoFire();
  Seconds(0.5f);
  size_t fired = Flying().size();
  // With 0.2 s between shots, 0.5 s has room for those at 0.2 s and 0.4 s.
  EXPECT_GE(fired, 2u);
  gun->AutoFire();
  int before = ticks;
  Seconds(0.5f);
  EXPECT_EQ(Flying().size(), fired);
  EXPECT_GT(ticks, before);
}

// The pellets expected per shot are the smaller of count and the number of offsets: 5 with two
// offsets gives 2, and 1 with two offsets gives 1.
struct PelletCase {
  const char* name;
  int count;
  std::vector<float> offsets;
  size_t pellets;
};

class ShotgunPellets : public FirearmTest, public ::testing::WithParamInterface<PelletCase> {};

TEST_P(ShotgunPellets, FlySpreadAndReturnToTheirPool) {
  auto* gun = MakeGun<Shotgun>();
  gun->bulletCount = GetParam().count;
  gun->bulletsOffset = GetParam().offsets;
  gun->BulletDistance = 3;
  Seconds(0.1f);
  gun->Fire();
  gun->Fire();  // no rate gate
  ASSERT_NE(gun->PelletPool(), nullptr);
  EXPECT_EQ(static_cast<size_t>(gun->PelletPool()->GetActivePoolSize()), 2 * GetParam().pellets);
  Seconds(0.1f);
  std::vector<Bullet*> pellets = Flying();
  ASSERT_EQ(pellets.size(), 2 * GetParam().pellets);
  // The single pellet takes the first offset, 0, and so has no spread to measure.
  if (GetParam().pellets > 1) {
    float spread = 0;
    for (Bullet* p : pellets) spread = std::max(spread, std::abs(p->GetComponent<Rigidbody2D>()->velocity().y));
    EXPECT_GT(spread, 0.5f);  // turned by their offsets
  }
  Seconds(0.3f);  // 3 m at 10 m/s
  EXPECT_TRUE(Flying().empty());
  // Spent pellets are kept inactive for reuse, and the check below shows that no ignored collider
  // pair outlives them.
  EXPECT_EQ(gun->PelletPool()->GetInactivePoolSize(), static_cast<int>(2 * GetParam().pellets));
  EXPECT_EQ(IgnoreCollisionStackController::PairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tables, ShotgunPellets,
                         ::testing::Values(PelletCase{"Five", 5, {-20, -10, 0, 10, 20}, 5},
                                           PelletCase{"ShortTable", 5, {-10, 10}, 2}, PelletCase{"One", 1, {0, 15}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirearmTest, ThePelletPoolStopsAtItsCap) {
  auto* gun = MakeGun<Shotgun>();
  gun->bulletCount = 200;
  gun->bulletsOffset.assign(200, 0);
  // Long flights keep the first 200 pellets out, so the second shot cannot reuse them and has to
  // ask the pool for more.
  gun->BulletDistance = 100;
  Seconds(0.1f);
  gun->Fire();
  gun->Fire();
  EXPECT_EQ(gun->PelletPool()->GetPoolSize(), static_cast<int>(Shotgun::kMaxPellets));
}

TEST_F(FirearmTest, AutoAimPicksTheNearestLivingCharacterAndFacesIt) {
  // From the origin the two stand about 3.0 and 4.5 away.
  TestCharacter nearer = Target({3, 0.5f});
  TestCharacter farther = Target({0.5f, 4.5f});
  GunshotWeapon* gun = MakeGun();
  Seconds(0.1f);
  gun->AutoAim();
  Frames(2);
  ASSERT_TRUE(gun->target);
  EXPECT_EQ(gun->target->GetComponent<HipCollider>()->player.Get(), nearer.player);
  EXPECT_EQ(gun->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Static);
  EXPECT_NEAR(gun->directionTest.x, -0.1f, 0.02f);  // facing +x: behind minus muzzle

  nearer.player->isAlive = false;
  // Cleared by hand to force a new pick, which must pass over the dead character although it is
  // nearer.
  gun->target = {};
  Frames(2);
  ASSERT_TRUE(gun->target);
  EXPECT_EQ(gun->target->GetComponent<HipCollider>()->player.Get(), farther.player);
  // The direction from the origin to (0.5, 4.5) is about 84 degrees.
  EXPECT_GT(gun->transform()->rotation(), 45);  // turned up towards it

  gun->AutoAim();
  EXPECT_EQ(gun->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
}

struct RangeCase {
  const char* name;
  float distance;
  bool mounted;
  bool kept;
};

class AutoAimRange : public FirearmTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AutoAimRange, KeepsATargetWithinItsRadius) {
  TestCharacter t = Target({0, 0}, 1);
  // A single fixed segment keeps the distance to the gun exact.
  t.hips[0]->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  GunshotWeapon* gun = MakeGun({-3, 0});
  auto* gunBody = gun->GetComponent<Rigidbody2D>();
  gunBody->SetGravityScale(0);
  if (GetParam().mounted) {
    auto* frame = new GameObject("frame");
    frame->transform()->SetPosition({-3, -30});
    frame->AddComponent<BoxCollider2D>();
    auto* own = gun->gameObject()->AddComponent<VehiclePart>();
    // Being connected to another part is what makes the gun count as mounted; the frame itself
    // hangs 30 below, out of the way.
    own->currentObject.emplace_back(frame->AddComponent<VehiclePart>());
  }
  Seconds(0.1f);
  gun->AutoAim();
  Frames(2);
  ASSERT_TRUE(gun->target);
  // The target is taken at distance 3 and only then is the gun moved, so the case tests keeping a
  // target rather than finding one.
  gun->transform()->SetPosition({-GetParam().distance, 0});
  // A kinematic body is not moved by forces, so the gun stays at the distance just set.
  if (GetParam().mounted) gunBody->SetBodyType(RigidbodyType2D::Kinematic);
  Frames(2);
  EXPECT_EQ(static_cast<bool>(gun->target), GetParam().kept);
  // The mounted gun's longer reach, 15, is not written into the field, which still reads 10.
  EXPECT_FLOAT_EQ(gun->autoAimRadius, 10);
}

// Each pair brackets a limit, and the limit itself still keeps the target.
INSTANTIATE_TEST_SUITE_P(Radii, AutoAimRange,
                         ::testing::Values(RangeCase{"FreeAtTen", 10, false, true},
                                           RangeCase{"FreeAtTenAndAHalf", 10.5f, false, false},
                                           RangeCase{"MountedAtFifteen", 15, true, true},
                                           RangeCase{"MountedBeyondFifteen", 15.5f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirearmTest, AMountedGunSparesItsRidersFiresAloneAndStopsWhenTheTargetDies) {
  auto* seat = new GameObject("seat");
  seat->transform()->SetPosition({0, -20});
  seat->AddComponent<BoxCollider2D>();
  auto* seatPart = seat->AddComponent<VehiclePart>();
  // The rider is much nearer than the enemy, so nearness alone would pick the rider; sharing the
  // gun's vehicle rules that out.
  TestCharacter rider = Target({1.5f, 0.5f});
  rider.player->InVehicle = seat;
  TestCharacter enemy = Target({6, 0.5f});
  auto* gun = MakeGun<AutomaticWeapon>();
  gun->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  gun->FireRate = 0.1f;
  gun->AutoAttackFireRate = 0.3f;
  gun->BulletDistance = 2;  // short of the enemy: the test counts shots
  gun->WeaponRecoil = 0;    // a weightless mounted gun would fly off its own kick
  gun->gameObject()->AddComponent<VehiclePart>()->currentObject.emplace_back(seatPart);
  Seconds(0.1f);
  gun->AutoAim();
  Frames(3);
  ASSERT_TRUE(gun->target);
  EXPECT_EQ(gun->target->GetComponent<HipCollider>()->player.Get(), enemy.player);
  EXPECT_TRUE(gun->AutoFireActive);
  EXPECT_LT(gun->GetComponent<Rigidbody2D>()->mass(), 0.001f);
  // While aiming, the gun ignores the collider of the vehicle part it is joined to, counted once.
  EXPECT_EQ(IgnoreCollisionStackController::Count(gun->GetComponent<Collider2D>(), seat->GetComponent<Collider2D>()),
            1);
  Seconds(0.5f);  // the stream's first shot comes one interval after it starts
  EXPECT_GE(Flying().size(), 1u);

  enemy.player->isAlive = false;
  Frames(2);
  EXPECT_FALSE(gun->AutoFireActive);
  // A bullet with 2 m to fly lives 0.2 s, so after 0.5 s any bullet in flight would have to be a
  // new shot.
  Seconds(0.5f);
  EXPECT_TRUE(Flying().empty());

  gun->AutoAim();  // off: the vehicle's parts collide with the gun again
  Frames(1);
  EXPECT_EQ(IgnoreCollisionStackController::Count(gun->GetComponent<Collider2D>(), seat->GetComponent<Collider2D>()),
            0);

  enemy.player->isAlive = true;  // off and on again: the stream starts anew
  gun->AutoAim();
  Seconds(0.5f);
  EXPECT_TRUE(gun->AutoFireActive);
  EXPECT_GE(Flying().size(), 1u);
}

TEST_F(FirearmTest, AHolderSeatedInAPlainVehicleDoesNotFire) {
  TestCharacter holder = MakeCharacter({0, 5}, 2);
  // This seat has no VehiclePart, unlike the mounted gun's seat above.
  holder.player->InVehicle = new GameObject("plain seat");
  GunshotWeapon* gun = MakeGun();
  gun->Player = holder.player;
  // Longer than the rate window, so the refusal comes from the seat and not from the rate gate.
  Seconds(0.6f);
  gun->Fire();
  EXPECT_TRUE(Flying().empty());
  holder.player->InVehicle = {};
  Seconds(0.6f);
  gun->Fire();
  EXPECT_EQ(Flying().size(), 1u);
  EXPECT_TRUE(gun->ignoreCollision->empty());
}

TEST_F(FirearmTest, AShotOnAutoAimBeforeAnyAimingFiresNothing) {
  GunshotWeapon* gun = MakeGun();
  Seconds(0.6f);
  gun->AutoAim();
  // No frame has run since the toggle, so there is no aiming direction yet; the wait above rules
  // out the rate gate as the cause.
  gun->Fire();
  EXPECT_TRUE(Flying().empty());
  Frames(1);  // the aiming step records the direction: the next shot flies
  Seconds(0.6f);
  gun->Fire();
  EXPECT_EQ(Flying().size(), 1u);
}

}  // namespace
}  // namespace game::test
