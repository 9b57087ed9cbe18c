// Grenades, barrels and mines stepped in a real world: impact thresholds, scaled blasts, marks, the
// broken pieces, the mine's trigger, one blast under many triggers and the grenade's tutorial step.
#include "foundation/pools/destroy_entity.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "services/interactive_tutorial.h"
#include "tests/weapons/explosion_fixture.h"
#include "vehicles/block_entity.h"
#include "weapons/acid_barrel.h"
#include "weapons/barrel_part.h"
#include "weapons/explosive_barrel.h"
#include "weapons/grenade.h"
#include "weapons/grenade_hit_control.h"
#include "weapons/mine_trigger.h"

namespace game::test {
namespace {

// Each test builds one explosive or helper by hand, sets it off through a contact, a shot, a
// flame, its fuse or a direct call, then steps the world and checks what is left. Tests that
// outlive an explosive hold its object in a Ref, since it is destroyed some time after the blast.
// Waits come in pairs around a deadline, one just short of it and one just past it, so a changed
// duration fails on one side or the other.
struct ImpactCase {
  const char* name;
  float speed;
  const char* layer;
  bool explodes;
  bool acid = false;
};

class BarrelImpact : public ExplosionTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(BarrelImpact, GoesOffAtThirtyOrAboveTenFromAVehicleOrFortyWithAcid) {
  // Both branches are cast to the base class because a conditional expression cannot join two
  // different pointer types by itself.
  Explosive* barrel = GetParam().acid ? static_cast<Explosive*>(With<AcidBarrel>({0, 0}))
                                      : static_cast<Explosive*>(With<ExplosiveBarrel>({0, 0}));
  Rigidbody2D* wall = Body({3, 0}, RigidbodyType2D::Static, "wall");
  wall->gameObject()->layer = LayerMask::NameToLayer(GetParam().layer);
  Frames(1);
  barrel->GetComponent<Rigidbody2D>()->SetVelocity({GetParam().speed, 0});
  // The facing sides are 2 apart, from 0.5 to 2.5. Ten frames of 0.02 s carry the slowest barrel
  // that must explode, at 11, a distance of 2.2, so a wall set farther off needs more frames.
  Frames(10);
  EXPECT_EQ(barrel->Exploded(), GetParam().explodes);
}

// The limits differ in kind: 30 and 40 already set a barrel off, while a vehicle at exactly 10
// does not.
INSTANTIATE_TEST_SUITE_P(Speeds, BarrelImpact,
                         ::testing::Values(ImpactCase{"Ground29_9", 29.9f, "Default", false},
                                           ImpactCase{"Ground30", 30, "Default", true},
                                           ImpactCase{"Vehicle10", 10, "Vehicle", false},
                                           ImpactCase{"Vehicle11", 11, "Vehicle", true},
                                           ImpactCase{"Acid39_9", 39.9f, "Default", false, true},
                                           ImpactCase{"Acid40", 40, "Default", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplosionTest, AGrenadeScaledToMinusTwoDoublesRadiusForceAndDamage) {
  auto* grenade = With<Grenade>({0, 0});
  grenade->Radius = 10;
  grenade->Force = 100;
  grenade->_damage = 20;
  // The size of the x scale counts and its sign, a mirrored object, does not: radius 10 becomes
  // 20, force 100 becomes 200 and damage 20 becomes 40, which takes the victim from 100 to 60.
  grenade->transform()->SetLocalScale({-2, 1, 1});
  TestCharacter victim = ListedCharacter({15, 1});  // segments 15 to 15.1 away: beyond 10, within 20
  Rigidbody2D* crate = Body({5, -5});
  grenade->ExplodeNow();
  EXPECT_NEAR(victim.player->health, 60, 1e-3f);
  // Seed (200 × dir.x, 200 × |dir.y|), kick (1 - d / 20) × 200 outward.
  const float d = std::sqrt(50.f), dx = 5 / d;
  // With d about 7.07 the seed gives 141.4 and the kick 0.646 × 141.4 = 91.4, about 232.8 in all.
  EXPECT_NEAR(crate->velocity().x, 200 * dx + (1 - d / 20) * 200 * dx, 1e-2f);
}

TEST_F(ExplosionTest, APlainExplosiveScaledToMinusTwoPushesTwiceAsFar) {
  auto* dynamite = With<Explosive>({0, 0});
  dynamite->Radius = 5;
  dynamite->Force = 100;
  dynamite->transform()->SetLocalScale({-2, 1, 1});
  Rigidbody2D* crate = Body({8, 0});  // beyond 5, within 10
  Ref<GameObject> dynamiteObject = dynamite->gameObject();
  Frames(1);
  dynamite->ExplodeNow();
  Frames(1);
  EXPECT_GT(crate->velocity().x, 0);
  // The object is switched off at once but destroyed only later, so both states are checked.
  EXPECT_FALSE(dynamiteObject->activeSelf());
  Seconds(2.6f);
  EXPECT_FALSE(dynamiteObject.IsAlive());
}

TEST_F(ExplosionTest, OneBlastUnderManyTriggersInAFrame) {
  auto* barrel = With<ExplosiveBarrel>({0, 0});
  barrel->_damage = 10;
  barrel->Force = 10;
  auto* block = With<BlockEntity>({0, 3});  // loses the damage once per blast
  Frames(1);
  // The fuse is lit first and then overtaken by the shots. The wait below outlasts its 0.1 s, so a
  // fuse still running after the blast would show as a second one.
  barrel->ExplodeWithDelay(0.1f);
  for (int i = 0; i < 3; ++i) barrel->gameObject()->SendMessage("Shot", Shot{{-1, 0}, {0, 0}, 19, {}});
  barrel->ExplodeNow();
  barrel->Fire();
  Seconds(0.5f);
  // One blast takes 10 from 100; a second would leave 80. The low force keeps the block from being
  // destroyed outright.
  EXPECT_FLOAT_EQ(block->health, 90);
}

TEST_F(ExplosionTest, BarrelPiecesFlyFreeAndAreGoneAfterFourSeconds) {
  auto* barrel = With<ExplosiveBarrel>({0, 0});
  auto* pieces = new GameObject("pieces");
  pieces->transform()->SetParent(barrel->transform(), false);
  pieces->AddComponent<ExplodedBarellPart>();
  auto* piece = new GameObject("piece");
  piece->transform()->SetParent(pieces->transform(), false);
  piece->AddComponent<DestroyEntity>();
  // The pieces stay hidden under the barrel until the blast switches them on.
  pieces->SetActive(false);
  barrel->brokenParts = pieces;
  Ref<GameObject> held = pieces, barrelObject = barrel->gameObject();
  Frames(1);
  barrel->ExplodeNow();
  EXPECT_TRUE(pieces->activeInHierarchy());
  // Without a parent the pieces survive the barrel, which is destroyed within 1.1 s.
  EXPECT_EQ(pieces->transform()->parent(), nullptr) << "outside the saved registry";
  Seconds(1.1f);
  EXPECT_FALSE(barrelObject.IsAlive());
  // 1.1 + 2.8 = 3.9 s, just short of the four seconds; the next 0.2 s passes them.
  Seconds(2.8f);
  ASSERT_TRUE(held.IsAlive());
  Seconds(0.2f);
  EXPECT_FALSE(held.IsAlive());
}

TEST_F(ExplosionTest, BlastMarksLandOnIgnoreRaycastOnly) {
  auto* control = (new GameObject("marks"))->AddComponent<GrenadeHitControl>();
  auto* mark = new GameObject("mark");
  mark->tag = "BlastMark";
  mark->AddComponent<SpriteRenderer>();
  // The template must stay inactive. It carries the tag and a renderer itself, so if the searches
  // below found it, the count would be 12 and the last one would not come back empty.
  mark->SetActive(false);
  control->mark = mark;
  auto* ground = new GameObject("ground");
  ground->layer = LayerMask::NameToLayer("Ignore Raycast");
  ground->transform()->SetPosition(Vec2{0, -3});
  ground->AddComponent<BoxCollider2D>()->SetSize({40, 2});
  // Rays more than 45 degrees to the right of straight down cross this wall's face at x 2 before
  // they get to the ground. They still count, so the wall must be passed through, not merely left
  // unmarked.
  auto* wall = new GameObject("wall");
  wall->transform()->SetPosition(Vec2{3, 0});
  wall->AddComponent<BoxCollider2D>()->SetSize({2, 40});
  Frames(1);
  control->Exploded({0, 0}, 5);
  int marks = 0;
  for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>()) {
    if (!s->gameObject()->CompareTag("BlastMark")) continue;
    ++marks;
    Vec3 at = s->transform()->position();
    EXPECT_NEAR(at.y, -2, 1e-3f) << "only the ground takes marks";
    EXPECT_EQ(at.z, 10);
    EXPECT_EQ(s->transform()->localScale().x, 5);
  }
  // The ground's top is 2 below and a ray is 5 long, so the limit is acos(2 / 5) = 66.4 degrees.
  EXPECT_EQ(marks, 11);  // the rays within 66.4 degrees of straight down reach the ground
  Seconds(10.1f);
  EXPECT_TRUE(FindObjectsOfType<SpriteRenderer>().empty()) << "marks last 10 s";
}

TEST_F(ExplosionTest, SixBulletsMakeSixStreamsOutThroughTheHolesAndTheSeventhBursts) {
  auto* barrel = With<AcidBarrel>({0, 0});
  auto* stream = new GameObject("stream");
  stream->SetActive(false);
  barrel->liquidEffect = stream;
  Ref<GameObject> barrelObject = barrel->gameObject();
  Frames(1);
  // Holes on the faces and the edges of the 1 × 1 box. Each stream's rotation follows from where
  // its hole lies around the centre.
  const Vec2 holes[] = {{0.5f, 0}, {-0.5f, 0}, {0, 0.5f}, {0.5f, 0.2f}, {-0.5f, -0.2f}, {0, -0.5f}};
  for (Vec2 hole : holes) barrel->gameObject()->SendMessage("Shot", Shot{{-1, 0}, hole, 19, {}});
  ASSERT_EQ(barrel->drops.size(), 6u);
  EXPECT_FALSE(barrel->Exploded());
  EXPECT_NEAR(barrel->drops[0]->transform()->rotation(), 0, 1e-3f) << "out to the right";
  // Straight left may come out as 180 or -180, hence the absolute value.
  EXPECT_NEAR(std::abs(barrel->drops[1]->transform()->rotation()), 180, 1e-3f) << "out to the left";
  EXPECT_NEAR(barrel->drops[2]->transform()->rotation(), 90, 1e-3f) << "out at the top";
  for (const Ref<GameObject>& drop : barrel->drops) EXPECT_TRUE(drop->activeSelf());
  barrel->gameObject()->SendMessage("Shot", Shot{{-1, 0}, {0.5f, 0}, 19, {}});
  EXPECT_TRUE(barrel->Exploded());
  barrel->gameObject()->SendMessage("Shot", Shot{{-1, 0}, {0.5f, 0}, 19, {}});
  // The seventh bullet adds its stream as well as bursting the barrel; the eighth adds none.
  EXPECT_EQ(barrel->drops.size(), 7u) << "a bullet after the burst does nothing";
  Seconds(2.6f);
  EXPECT_FALSE(barrelObject.IsAlive());
}

TEST_F(ExplosionTest, TheStreamsDryUpTenSecondsAfterTheFirstHole) {
  auto* barrel = With<AcidBarrel>({0, 0});
  auto* stream = new GameObject("stream");
  stream->SetActive(false);
  barrel->liquidEffect = stream;
  Frames(1);
  barrel->BulletHit({0.5f, 0, 0});
  // The clock starts at the first hole: 9.9 s is still inside the ten, and 0.2 s more is past
  // them.
  Seconds(9.9f);
  EXPECT_TRUE(barrel->drops[0]->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(barrel->drops[0]->activeSelf());
  barrel->BulletHit({-0.5f, 0, 0});
  // A late hole still gets its entry in drops, but the stream stays switched off.
  EXPECT_FALSE(barrel->drops[1]->activeSelf()) << "no acid left for a later hole";
}

TEST_F(ExplosionTest, AFlameParticleLightsTheFuseAndAFlameTriggerSetsItOff) {
  auto* lit = With<CountingExplosive>({0, 0});
  auto* sparks = new GameObject("sparks");
  lit->OnParticleCollision(sparks);
  EXPECT_FALSE(lit->IsFuseLit()) << "only flames light it";
  sparks->tag = "Flame";
  lit->OnParticleCollision(sparks);
  EXPECT_TRUE(lit->IsFuseLit());
  // A particle only starts the fuse, so nothing has exploded yet, unlike the trigger below, which
  // sets the explosive off without one.
  EXPECT_EQ(lit->explosions, 0);

  auto* struck = With<CountingExplosive>({10, 0});
  auto* flame = new GameObject("flame");
  flame->tag = "Flame";
  flame->transform()->SetPosition(Vec2{13, 0});
  auto* flameBody = flame->AddComponent<Rigidbody2D>();
  flame->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  Frames(1);
  flameBody->SetVelocity({-20, 0});
  // At 20 a second the flame covers 6 in this time, enough to cross the 3 between the centres.
  Seconds(0.3f);
  EXPECT_EQ(struck->explosions, 1);
}

TEST_F(ExplosionTest, AMineGoesOffUnderABodyButNotItsOwnOrABodilessCollider) {
  Rigidbody2D* mineBody = Body({0, 0}, RigidbodyType2D::Static, "mine");
  auto* bomb = mineBody->gameObject()->AddComponent<CountingExplosive>();
  auto* area = new GameObject("trigger");
  area->transform()->SetParent(mineBody->transform(), false);
  auto* circle = area->AddComponent<CircleCollider2D>();
  // The area takes in the mine's own collider and the rock 1 away, so the five quiet frames show
  // that both are ignored.
  circle->SetRadius(1.5f);
  circle->SetIsTrigger(true);
  area->AddComponent<MineTrigger>()->_explosive = bomb;
  auto* rock = new GameObject("rock");  // a collider without a body inside the area
  rock->transform()->SetPosition(Vec2{1, 0});
  rock->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  Frames(5);
  EXPECT_EQ(bomb->explosions, 0);
  Rigidbody2D* crate = Body({0, 4});
  crate->SetVelocity({0, -10});
  // The crate's lower side starts at 3.5 and meets the area's edge at 1.5 after about 0.2 s.
  Seconds(0.5f);
  EXPECT_EQ(bomb->explosions, 1);
}

TEST_F(ExplosionTest, TheGrenadeCompletesTheTutorialStepOneRealSecondLater) {
  auto* tutorial = (new GameObject("Tutorial"))->AddComponent<InteractiveTutorial>();
  tutorial->currentState = TutorialState::InProgress;
  auto* grenade = With<Grenade>({0, 0});
  Ref<GameObject> grenadeObject = grenade->gameObject();
  Frames(1);
  Time::timeScale = 0.3f;  // slow motion does not stretch the wait
  grenade->ExplodeNow();
  // 45 frames are 0.9 real seconds and the next 10 make 1.1. At a scale of 0.3 those 55 frames are
  // only 0.33 s of game time, so a wait in game time would not have ended.
  Frames(45);
  EXPECT_FALSE(tutorial->granadeexploded);
  Frames(10);
  EXPECT_TRUE(tutorial->granadeexploded);
  EXPECT_EQ(tutorial->progressChecks, 1);
  // The grenade's object is still there when the step completes and is gone 40 frames later.
  EXPECT_TRUE(grenadeObject.IsAlive());
  Frames(40);
  EXPECT_FALSE(grenadeObject.IsAlive());
}

TEST_F(ExplosionTest, WithoutATutorialInProgressTheGrenadeOnlyRemovesItself) {
  auto* tutorial = (new GameObject("Tutorial"))->AddComponent<InteractiveTutorial>();
  auto* grenade = With<Grenade>({0, 0});
  Frames(1);
  grenade->ExplodeNow();
  // Longer than the one second the tutorial step would take, so a late completion would be caught.
  Seconds(1.5f);
  EXPECT_FALSE(tutorial->granadeexploded);
  EXPECT_EQ(tutorial->progressChecks, 0);
}

}  // namespace
}  // namespace game::test
