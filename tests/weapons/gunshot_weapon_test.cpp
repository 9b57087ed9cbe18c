// Firearms: the rate gate of Fire and CustomFire, the launched bullet, recoil, the ignore list handed
// to each bullet, and the auto-aim toggle.
#include <memory>

#include "tests/support/case_name.h"
#include "tests/weapons/weapons_fixture.h"
#include "weapons/automatic_weapon.h"
#include "weapons/explosive.h"

namespace game::test {
namespace {

class GunshotWeaponTest : public FiringRangeTest {};

TEST_F(GunshotWeaponTest, FireShootsOneBulletPerFireRateWithRecoil) {
  GunshotWeapon* gun = MakeGun();
  Seconds(0.6f);  // the first window opens FireRate after the start of game time
  ASSERT_TRUE(Flying().empty());

  gun->Fire();
  gun->Fire();  // inside FireRate: nothing
  ASSERT_EQ(Flying().size(), 1u);
  Bullet* bullet = Flying()[0];
  EXPECT_NEAR(bullet->transform()->position().x, 0.5f, 1e-4f);  // placed at the muzzle
  Seconds(0.2f);
  EXPECT_NEAR(bullet->GetComponent<Rigidbody2D>()->velocity().x, 10, 1e-3f);
  EXPECT_GT(bullet->transform()->position().x, 2);
  EXPECT_LT(gun->GetComponent<Rigidbody2D>()->velocity().x, -1);  // kicked back along the shot vector

  Seconds(0.2f);
  gun->Fire();  // 0.4 s after the shot: still refused
  EXPECT_EQ(Flying().size(), 1u);
  Seconds(0.12f);
  gun->Fire();
  EXPECT_EQ(Flying().size(), 2u);
}

TEST_F(GunshotWeaponTest, AutomaticWeaponFiresTheSameRateLimitedShot) {
  auto* gun = MakeGun<AutomaticWeapon>();
  Seconds(0.6f);
  gun->Fire();
  gun->Fire();
  EXPECT_EQ(Flying().size(), 1u);
}

TEST_F(GunshotWeaponTest, ABulletFliesItsDistanceAndSwitchesOff) {
  GunshotWeapon* gun = MakeGun();
  gun->BulletDistance = 5;  // 0.5 s at 10 m/s
  Seconds(0.6f);
  gun->Fire();
  Seconds(0.4f);
  EXPECT_EQ(Flying().size(), 1u);
  Seconds(0.2f);
  EXPECT_TRUE(Flying().empty());
}

struct IntervalCase {
  float interval;
  float wait;  // seconds between the two calls
  size_t shots;
};

class CustomFireInterval : public GunshotWeaponTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(CustomFireInterval, GatesTheSecondShotByTheGivenInterval) {
  GunshotWeapon* gun = MakeGun();
  gun->FireRate = 100;  // CustomFire ignores the gun's own rate
  Seconds(1.2f);
  gun->CustomFire(GetParam().interval);
  ASSERT_EQ(Flying().size(), 1u);
  Seconds(GetParam().wait);
  gun->CustomFire(GetParam().interval);
  EXPECT_EQ(Flying().size(), GetParam().shots);
}

INSTANTIATE_TEST_SUITE_P(Intervals, CustomFireInterval,
                         ::testing::Values(IntervalCase{0.2f, 0.1f, 1}, IntervalCase{0.2f, 0.3f, 2},
                                           IntervalCase{1, 0.8f, 1}, IntervalCase{1, 1.1f, 2}),
                         [](const auto& info) {
                           const IntervalCase& c = info.param;
                           return "Every" + NumberName(c.interval) + "sWait" + NumberName(c.wait) + "s";
                         });

TEST_F(GunshotWeaponTest, AShotPassesThroughTheHandedListWhichIsEmptiedAfterwards) {
  GunshotWeapon* gun = MakeGun();
  auto* wall = new GameObject("wall");
  wall->transform()->SetPosition({2, 0});
  auto* wallBody = wall->AddComponent<Rigidbody2D>();
  wallBody->SetBodyType(RigidbodyType2D::Static);
  auto* wallCollider = wall->AddComponent<BoxCollider2D>();
  wallCollider->SetSize({0.2f, 3});
  auto list = std::make_shared<std::vector<Ref<Collider2D>>>();
  list->emplace_back(wallCollider);
  gun->ignoreCollision = list;
  Seconds(0.6f);

  gun->Fire();
  EXPECT_EQ(gun->ignoreCollision, list);  // the caller's own list object
  EXPECT_TRUE(list->empty());
  ASSERT_EQ(Flying().size(), 1u);
  Bullet* bullet = Flying()[0];
  Seconds(0.5f);
  EXPECT_GT(bullet->transform()->position().x, 4);  // through the wall

  // The next shot, with nothing handed over, strikes the wall and switches off there.
  Seconds(0.2f);
  gun->Fire();
  ASSERT_EQ(Flying().size(), 2u);
  Bullet* second = Flying()[1];
  Seconds(0.5f);
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_LT(second->transform()->position().x, 2);
}

TEST_F(GunshotWeaponTest, ABulletStrikingABodyPushesItAndSendsItTheShot) {
  GunshotWeapon* gun = MakeGun();
  auto* barrel = new GameObject("barrel");
  barrel->transform()->SetPosition({3, 0});
  barrel->AddComponent<Rigidbody2D>();
  barrel->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  auto* explosive = barrel->AddComponent<Explosive>();
  Seconds(0.6f);
  gun->Fire();
  Seconds(0.4f);
  EXPECT_TRUE(Flying().empty());
  EXPECT_TRUE(explosive->Exploded());  // "Shot" reached it
  EXPECT_GT(barrel->GetComponent<Rigidbody2D>()->velocity().x, 0.5f);
}

TEST_F(GunshotWeaponTest, AutoFireStreamsShotsUntilToggledOffOrAutoAimToggles) {
  GunshotWeapon* gun = MakeGun();
  gun->FireRate = 0.1f;
  gun->AutoAttackFireRate = 0.5f;
  gun->BulletDistance = 100;
  Seconds(0.2f);
  gun->AutoFire();
  Seconds(0.4f);
  EXPECT_TRUE(Flying().empty());  // the first shot comes one interval after the start
  Seconds(0.2f);
  EXPECT_EQ(Flying().size(), 1u);
  Seconds(0.5f);
  EXPECT_EQ(Flying().size(), 2u);
  gun->AutoFire();
  EXPECT_FALSE(gun->AutoFireActive);
  Seconds(1);
  EXPECT_EQ(Flying().size(), 2u);

  gun->AutoFire();
  gun->AutoAim();  // turning auto-aim on stops the stream
  EXPECT_FALSE(gun->AutoFireActive);
  Seconds(1);
  EXPECT_EQ(Flying().size(), 2u);
}

class AutoAimBodyType : public GunshotWeaponTest, public ::testing::WithParamInterface<RigidbodyType2D> {};

TEST_P(AutoAimBodyType, TurningAutoAimOffGivesTheBodyItsTypeBack) {
  GunshotWeapon* gun = MakeGun();
  auto* body = gun->GetComponent<Rigidbody2D>();
  body->SetBodyType(GetParam());
  gun->AutoAim();  // before the gun has started: the body is found on its object
  EXPECT_TRUE(gun->isAutoAiming);
  EXPECT_EQ(gun->BodyTypeBeforeAiming(), GetParam());
  body->SetBodyType(RigidbodyType2D::Static);  // as the aiming step freezes a free-standing gun
  Frames(1);
  gun->AutoAim();
  EXPECT_FALSE(gun->isAutoAiming);
  EXPECT_EQ(body->bodyType(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Types, AutoAimBodyType,
                         ::testing::Values(RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic,
                                           RigidbodyType2D::Static),
                         [](const auto& info) {
                           RigidbodyType2D t = info.param;
                           return std::string(t == RigidbodyType2D::Dynamic     ? "Dynamic"
                                              : t == RigidbodyType2D::Kinematic ? "Kinematic"
                                                                                : "Static");
                         });

TEST_F(GunshotWeaponTest, AutoAimWithoutABodyOnlyToggles) {
  auto* g = new GameObject("loose gun");
  auto* gun = g->AddComponent<GunshotWeapon>();
  gun->AutoAim();
  EXPECT_TRUE(gun->isAutoAiming);
  gun->AutoAim();
  EXPECT_FALSE(gun->isAutoAiming);
}

}  // namespace
}  // namespace game::test
