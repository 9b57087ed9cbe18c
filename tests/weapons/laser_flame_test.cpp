// The laser rifle's charge, beam, damage, pass-through list and surface effects; the flame thrower's
// stop timer; inflamable objects lit by flames.
#include "platform/storage/save_store.h"
#include "tests/characters/character_fixture.h"
#include "tests/weapons/weapons_fixture.h"
#include "weapons/flame.h"
#include "weapons/flame_thrower_gun.h"
#include "weapons/inflamable.h"
#include "weapons/laser_rifle_weapon.h"

namespace game::test {
namespace {

// Steps a laser rifle and a flame thrower through time and reads their state just before and just
// after each expected switch. Each fixture builds a gun in a known quiet state, so a beam, a
// surface effect or a flame seen later was started by the calls under test. The tests must run a
// frame after building and then fire, since charge and stop timers advance only with the stepped
// world. Flame contacts are the exception: they are handed directly to the collision callback.
class LaserTest : public FiringRange<CharacterTest> {
 protected:
  // A static body without recoil keeps the gun in place, so the beam's end can be compared with
  // fixed coordinates.
  LaserRifleWeapon* MakeLaser() {
    auto* laser = MakeGun<LaserRifleWeapon>();
    laser->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    laser->bulletPrefab = {};
    laser->Damage = 2;
    laser->RecoilForce = 0;
    // The effects begin inactive, so an active one proves that the beam chose it.
    for (auto [field, name] :
         {std::pair{&laser->woodHitParticles, "wood"}, std::pair{&laser->metalHitParticles, "metal"},
          std::pair{&laser->stoneHitParticles, "stone"}}) {
      auto* effect = new GameObject(name);
      effect->SetActive(false);
      *field = effect;
    }
    return laser;
  }
  // The box is two units tall and centred on its position, so a block at y = 0 crosses the beam
  // and one at y = 10 is clear of it.
  static GameObject* Block(Vec2 at, const char* tag) {
    auto* g = new GameObject(tag);
    g->tag = tag;
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider2D>()->SetSize({0.5f, 2});
    return g;
  }
};

TEST_F(LaserTest, ChargesTwoSecondsEvenWhenSwitchedOffAtOnceThenGoesOut) {
  LaserRifleWeapon* laser = MakeLaser();
  Frames(1);
  laser->Fire();
  // Fire without an argument toggles, so this second call switches the laser off while it is still
  // charging.
  laser->Fire();
  Seconds(1.9f);
  EXPECT_FALSE(laser->BeamOn());
  Seconds(0.2f);
  EXPECT_FALSE(laser->BeamOn());
  laser->Fire();  // a new activation charges again
  Seconds(1.9f);
  EXPECT_FALSE(laser->BeamOn());
  Seconds(0.2f);
  EXPECT_TRUE(laser->BeamOn());
  EXPECT_NEAR(laser->BeamEnd().x, 20.5f, 1e-3f);  // nothing struck: full length
}

TEST_F(LaserTest, BurnsACharacterEveryFrameLessItsResistanceAndPassesItsHolder) {
  SaveStore::Save(SettingsKeys::CanHoortMe, 1.f);
  TestCharacter holder = ReadyCharacter({2, 0.2f}, 2);
  TestCharacter victim = ReadyCharacter({6, 0.2f}, 2);
  // Static hips keep both bodies standing in the beam's line for the whole charge.
  for (TestCharacter* t : {&holder, &victim})
    for (BalanceHip* h : t->hips) h->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  victim.player->laserResistance = 50;
  LaserRifleWeapon* laser = MakeLaser();
  laser->Player = holder.player;
  Frames(1);
  laser->Fire(true);
  Seconds(2.05f);
  ASSERT_TRUE(laser->BeamOn());
  EXPECT_NEAR(laser->BeamEnd().x, 5.75f, 0.05f);  // through the holder, onto the one behind it
  // Read only once the beam is on, because the 2.05 s wait may already include burning frames. Ten
  // more frames at damage 2, halved by a resistance of 50, cost 10 health.
  float before = victim.player->health;
  Frames(10);
  EXPECT_NEAR(before - victim.player->health, 10 * 2 * 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(holder.player->health, 100);
}

TEST_F(LaserTest, TheSurfaceEffectFollowsTheTagOfWhatTheBeamRestsOn) {
  LaserRifleWeapon* laser = MakeLaser();
  GameObject* plank = Block({3, 0}, "Wood");
  Frames(1);
  laser->Fire(true);
  Seconds(2.1f);
  EXPECT_TRUE(laser->woodHitParticles->activeSelf());
  plank->transform()->SetPosition({3, 10});
  Block({4, 0}, "Metal");
  Frames(2);
  EXPECT_FALSE(laser->woodHitParticles->activeSelf());
  EXPECT_TRUE(laser->metalHitParticles->activeSelf());
  laser->Fire(false);
  Frames(2);
  EXPECT_FALSE(laser->metalHitParticles->activeSelf());
}

TEST_F(LaserTest, CustomFireHoldsTheBeamAQuarterSecondPastTheLastCall) {
  LaserRifleWeapon* laser = MakeLaser();
  Frames(1);
  // 24 calls 0.1 s apart span 2.4 s, enough to outlast the two-second charge, and each call comes
  // before the previous hold ends.
  for (int i = 0; i < 24; ++i) {
    laser->CustomFire(1);
    Seconds(0.1f);
  }
  EXPECT_TRUE(laser->BeamOn());
  // The loop already waited 0.1 s after its last call, so the check below falls 0.45 s after it.
  Seconds(0.35f);
  EXPECT_FALSE(laser->BeamOn());
}

class FlameTest : public FiringRange<CharacterTest> {
 protected:
  FlameThrowerGun* MakeFlameThrower() {
    auto* gun = MakeGun<FlameThrowerGun>();
    auto* flames = new GameObject("flames");
    flames->transform()->SetParent(gun->transform(), false);
    gun->flameParticles = flames->AddComponent<ParticleSystem>();
    // Stopped here so that any emission seen later comes from firing.
    gun->flameParticles->Stop();
    return gun;
  }
};

TEST_F(FlameTest, CustomFireKeepsTheFlamesOnUntilAFifthOfASecondAfterTheLastCall) {
  FlameThrowerGun* gun = MakeFlameThrower();
  Frames(1);
  for (int i = 0; i < 5; ++i) {
    gun->CustomFire(1);
    Seconds(0.1f);
  }
  EXPECT_TRUE(gun->flameParticles->isEmitting());
  gun->StopThrowFire();  // leaves the burn on
  EXPECT_TRUE(gun->flameParticles->isEmitting());
  gun->CustomFire(1);  // a new stop timer
  // The loop's last call was 0.1 s before the new one, so its stop would have fallen within this
  // wait. Flames still burning at 0.14 s show that the new call replaced it, and by 0.24 s the new
  // stop has passed.
  Seconds(0.14f);
  EXPECT_TRUE(gun->flameParticles->isEmitting());
  Seconds(0.1f);
  EXPECT_FALSE(gun->flameParticles->isEmitting());

  gun->Fire();
  EXPECT_TRUE(gun->flameParticles->isEmitting());
  gun->Fire();
  EXPECT_FALSE(gun->flameParticles->isEmitting());
}

TEST_F(FlameTest, FlamesLightAnInflamableOnceAndNeverTheirHoldersBody) {
  FlameThrowerGun* gun = MakeFlameThrower();
  TestCharacter holder = MakeCharacter({0, 5}, 2);
  gun->Player = holder.player;
  auto* flame = gun->flameParticles->gameObject()->AddComponent<Flame>();
  // The flame reaches the holder through its gun, which is how it can tell the holder's own body
  // from other objects.
  flame->weapon = gun;
  auto* fire = new GameObject("fire");
  auto* fireParticles = fire->AddComponent<ParticleSystem>();
  fireParticles->Stop();
  auto* ownPlank = holder.hips[0]->gameObject()->AddComponent<Inflamable>();
  auto* crate = (new GameObject("crate"))->AddComponent<Inflamable>();
  crate->fireParticles.emplace_back(fireParticles);
  Frames(1);

  flame->OnParticleCollision(holder.hips[0]->gameObject());
  EXPECT_FALSE(ownPlank->OnFire);
  flame->OnParticleCollision(crate->gameObject());
  EXPECT_TRUE(crate->OnFire);
  EXPECT_TRUE(fireParticles->isEmitting());
  // Stopped by hand so that a second lighting would show as renewed emission.
  fireParticles->Stop();
  flame->OnParticleCollision(crate->gameObject());
  EXPECT_FALSE(fireParticles->isEmitting());  // lit once
}

}  // namespace
}  // namespace game::test
