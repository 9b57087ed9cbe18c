// The catalogue's firearms as a player gets them: each template carries its gun on the "Weapon" layer
// with grips, muzzle and effects, and fires from its selection's active button in a stepped world.
#include <algorithm>
#include <string>

#include "editing/selectable_item.h"
#include "foundation/foundation_services.h"
#include "weapons/weapon_services.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/render_system.h"
#include "platform/serial/resource.h"
#include "platform/serial/templates.h"
#include "tests/support/engine_fixture.h"
#include "vehicles/vehicle_part.h"
#include "weapons/bullet.h"
#include "weapons/flame_thrower_gun.h"
#include "weapons/inflamable.h"
#include "weapons/laser_rifle_weapon.h"
#include "weapons/shotgun.h"

namespace game::test {
namespace {

// Checks gun templates first as built objects and then by what one activation sets off. A case
// gives a template's name, its grip count and a kind of fire, and that kind decides which parts
// are required and how the shot is observed. The fixture starts the render system and the services
// before a template is instantiated, and lays ground under the gun because the tests run frames
// before they fire. Two tests without a parameter reuse this set-up, one for the gun that is a
// vehicle part and one for flames reaching a crate.
enum class Fires { Bullet, Pellets, Beam, Flames };

struct GunCase {
  const char* name;
  size_t grips;
  Fires fires;
};

class FirearmTemplate : public EngineTest, public ::testing::WithParamInterface<GunCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RenderSystem::Start();  // particles simulate in the render phase
    AddFoundationServices();
    AddWeaponServices();
    auto* ground = new GameObject("Ground");
    // Centred at y -1 and one unit high, so its top lies at y -0.5, just under a gun created at
    // the origin.
    ground->transform()->SetPosition({0, -1});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
  }
  void TearDown() override {
    // The world is torn down before the resource cache is cleared; keep this order.
    EngineTest::TearDown();
    Resources::ClearCache();
  }
  static size_t ActiveBullets() {
    size_t n = 0;
    // Adds 1 or 0 per bullet, so bullets that exist but are switched off do not count.
    for (Bullet* b : FindObjectsOfType<Bullet>()) n += b->gameObject()->activeInHierarchy();
    return n;
  }
};

TEST_P(FirearmTemplate, CarriesItsPartsAndFiresFromTheActiveButton) {
  const std::string path = std::string("Items/Firearms/") + GetParam().name;
  GameObject* gunObject = Instantiate(Templates::Load(path), Vec3{0, 0, 0}, 0);
  ASSERT_TRUE(gunObject) << path;
  EXPECT_EQ(gunObject->tag, "GunWeapon");
  EXPECT_EQ(gunObject->layer, LayerMask::NameToLayer("Weapon"));
  for (Collider2D* c : gunObject->GetComponentsInChildren<Collider2D>(true))
    EXPECT_EQ(c->gameObject()->layer, LayerMask::NameToLayer("Weapon")) << c->gameObject()->name;
  auto* gun = gunObject->GetComponent<GunshotWeapon>();
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->HoldingPositions.size(), GetParam().grips);
  EXPECT_TRUE(gun->weaponSprite);
  EXPECT_TRUE(gun->TriggerZone() && gun->TriggerZone()->isTrigger());
  ASSERT_TRUE(gun->bulletPosition && gun->bulletDirectionPosition);
  // Beam and flame guns launch no Bullet, so they are not asked for a prefab or a speed.
  if (GetParam().fires == Fires::Bullet || GetParam().fires == Fires::Pellets) {
    EXPECT_GT(gun->BulletSpeed, 0);
    ASSERT_TRUE(gun->bulletPrefab);
    EXPECT_EQ(gun->bulletPrefab->tag, "Bullet");
    EXPECT_EQ(gun->bulletPrefab->layer, LayerMask::NameToLayer("Bullet"));
    EXPECT_TRUE(gun->shootParticle);
  }
  Frames(30);  // settles on the ground

  // Goes through the item's button rather than calling Fire(), so the wiring from button to gun is
  // tested too.
  gunObject->GetComponent<SelectableItem>()->Active();
  Frames(3);
  switch (GetParam().fires) {
    case Fires::Bullet:
      // Counted three frames after the activation: a gun able to fire repeatedly must still have
      // just one shot out by then.
      EXPECT_EQ(ActiveBullets(), 1u);
      EXPECT_TRUE(gun->shootMuzzleAnim && gun->shootMuzzleAnim->gameObject()->activeSelf());
      for (Bullet* b : FindObjectsOfType<Bullet>())
        if (b->gameObject()->activeInHierarchy()) {
          ASSERT_TRUE(b->Tracer());
          EXPECT_GT(b->transform()->position().x, 1);  // out along the barrel
        }
      break;
    case Fires::Pellets:  // five pellets; the low ones may already have struck the ground
      // The pool's size includes pellets already switched off, so it shows all five even when
      // fewer are still active.
      EXPECT_EQ(static_cast<Shotgun*>(gun)->PelletPool()->GetPoolSize(), 5);
      EXPECT_GE(ActiveBullets(), 3u);
      break;
    case Fires::Beam:
      // The beam is not expected at once: with the 3 frames above, it is checked 113 frames after
      // the activation.
      Frames(110);
      EXPECT_TRUE(static_cast<LaserRifleWeapon*>(gun)->BeamOn());
      break;
    case Fires::Flames:
      Frames(10);
      EXPECT_TRUE(static_cast<FlameThrowerGun*>(gun)->flameParticles->isEmitting());
      EXPECT_GT(static_cast<FlameThrowerGun*>(gun)->flameParticles->particleCount(), 5);
      break;
  }
}

// The machine gun stands on built vehicles: a registered part with one connection point, never held.
TEST_F(FirearmTemplate, TheMachineGunIsABuiltVehiclePart) {
  // Run as TEST_F, so there is no parameter here and GetParam() must not be called.
  GameObject* gunObject = Instantiate(Templates::Load("Items/Firearms/MachineGun"), Vec3{0, 0, 0}, 0);
  ASSERT_TRUE(gunObject);
  auto* part = gunObject->GetComponent<VehiclePart>();
  ASSERT_TRUE(part);
  ASSERT_EQ(part->points.size(), 1u);
  // The connection point sits two levels below the gun's root.
  EXPECT_TRUE(part->points[0] && part->points[0]->parent()->parent() == gunObject->transform());
  EXPECT_TRUE(part->prefabLineRender);
  ASSERT_TRUE(VehiclePart::parts);
  // Exactly one entry: the part registered itself, and did not do so twice.
  EXPECT_EQ(std::count(VehiclePart::parts->begin(), VehiclePart::parts->end(), Ref<VehiclePart>(part)), 1);
}

// The kind must match the component on the template, since the test uses unchecked static_casts to
// Shotgun, LaserRifleWeapon and FlameThrowerGun.
INSTANTIATE_TEST_SUITE_P(Catalogue, FirearmTemplate,
                         ::testing::Values(GunCase{"Pistol", 1, Fires::Bullet},
                                           GunCase{"AutomaticRifle", 2, Fires::Bullet},
                                           GunCase{"Shotgun", 2, Fires::Pellets}, GunCase{"LaserRifle", 2, Fires::Beam},
                                           GunCase{"FlameThrower", 2, Fires::Flames},
                                           GunCase{"MachineGun", 2, Fires::Bullet}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

class FlameThrowerTemplate : public FirearmTemplate {};

TEST_F(FlameThrowerTemplate, ItsFlamesLightACrateInFrontOfIt) {
  GameObject* thrower = Instantiate(Templates::Load("Items/Firearms/FlameThrower"), Vec3{0, 0, 0}, 0);
  // Ahead of the thrower along +x, the way the guns fire.
  GameObject* crate = Instantiate(Templates::Load("Items/Crate"), Vec3{2.2f, 0.2f, 0}, 0);
  ASSERT_TRUE(thrower && crate);
  auto* inflamable = crate->GetComponent<Inflamable>();
  ASSERT_TRUE(inflamable);
  ASSERT_FALSE(inflamable->fireParticles.empty());
  Frames(30);
  // Still unlit after settling, so the fire found later comes from the flames.
  EXPECT_FALSE(inflamable->OnFire);
  thrower->GetComponent<FlameThrowerGun>()->Fire();
  Frames(40);
  EXPECT_TRUE(inflamable->OnFire);
  EXPECT_TRUE(inflamable->fireParticles[0]->isEmitting());
}

}  // namespace
}  // namespace game::test
