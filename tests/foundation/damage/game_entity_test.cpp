/*
 * Checks how an entity loses health by damage type and how burning and acid run over time, then
 * how bullets, flames and characters reach it through physics contacts. Tests of plain damage use
 * a bare entity, while those of burning and acid mostly take one from MakeEntity, which has a
 * material and flames. Timed tests start a routine, run frames of 0.02 s and look at the fade
 * value, the material and the health at chosen moments. Those moments depend on the routines' step
 * lengths, so a change of timing in the entity moves them too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/damage/game_entity.h"
#include "foundation/tutorial/tutorial_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "platform/storage/save_store.h"
#include "services/tutorial_video_manager.h"
#include "tests/platform/storage/data_folder_fixture.h"
#include "tests/support/case_name.h"
#include "weapons/bullet.h"

namespace game::test {
namespace {

// An entity with a look material and three flames, as a template would carry them.
class GameEntityTest : public DataFolderTest {
 protected:
  // The material and flame references are set before the single frame, because Start runs in it
  // and has to find them. Passing false leaves the renderer without the prepared material.
  GameEntity* MakeEntity(bool withMaterial = true) {
    auto* g = new GameObject("entity");
    auto* look = g->AddComponent<SpriteRenderer>();
    if (withMaterial) {
      auto m = std::make_shared<Material>();
      // Starting values of an untouched entity: the three effect fades are 0 and the dissolve fade
      // is 1, which acid later takes down to 0.
      m->SetFloat("_PoisonFade", 0);
      m->SetFloat("_RecolorFade", 0);
      m->SetFloat("_FullAlphaDissolveFade", 1);
      m->SetFloat("_AddColorFade", 0);
      look->SetMaterial(m);
    }
    auto* container = new GameObject("flames");
    container->transform()->SetParent(g->transform(), false);
    for (int k = 0; k < 3; ++k) {
      auto* flame = new GameObject("flame");
      flame->transform()->SetParent(container->transform(), false);
      // Flames begin switched off, so FlamesOn counts just those the entity has lit.
      flame->SetActive(false);
    }
    auto* e = g->AddComponent<GameEntity>();
    e->materialObject = look;
    e->flameContainer = container;
    Frames(1);  // Start
    return e;
  }
  static int FlamesOn(const GameEntity* e) {
    int n = 0;
    for (auto& f : e->flames) n += f->activeSelf();
    return n;
  }
  static float Param(const GameEntity* e, const char* name) { return e->material->GetFloat(name); }
  // Runs frames for a number of seconds.
  static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
};

TEST(GameEntityResistance, PassesResistenceOverHundredOfTheDamage) {
  struct Case {
    float resistence, damage, expected;
  };
  // The result is the part held back, not the part that gets through: 40 of 100 on 10 damage gives
  // 4, and 25 on 8 gives 2.
  for (Case c : {Case{0, 10, 0}, Case{100, 10, 10}, Case{40, 10, 4}, Case{25, 8, 2}})
    EXPECT_FLOAT_EQ(GameEntity::CalculateResistence(c.resistence, c.damage), c.expected) << c.resistence;
}

TEST_F(GameEntityTest, DamageIsLoweredOnceByTheTypesResistance) {
  struct Case {
    DamageType type;
    int resistence;
    float damage;
    float lost;
  };
  // The loss is the damage less the part held back once: bullet resistance 40 on 10 damage holds
  // back 4 and costs 6. Were it applied twice, the loss would be 3.6.
  const Case cases[] = {
      {DamageType::Bullet, 40, 10, 6},     {DamageType::Bullet, 0, 10, 10},    {DamageType::Bullet, 100, 10, 0},
      {DamageType::Explosion, 100, 10, 0}, {DamageType::Explosion, 0, 10, 10}, {DamageType::Explosion, 25, 10, 7.5f},
      {DamageType::Laser, 50, 8, 4},       {DamageType::Fire, 10, 10, 9},
  };
  for (const Case& c : cases) {
    // A new entity for each case, so that health starts at 100 and earlier losses do not add up.
    auto* e = (new GameObject("e"))->AddComponent<GameEntity>();
    // Every other type resists fully, so only the hit's own resistance counts.
    e->laserResistence = e->fireResistence = e->bulletResistence = e->explosionResistence = 100;
    switch (c.type) {
      case DamageType::Laser: e->laserResistence = c.resistence; break;
      case DamageType::Fire: e->fireResistence = c.resistence; break;
      case DamageType::Bullet: e->bulletResistence = c.resistence; break;
      case DamageType::Explosion: e->explosionResistence = c.resistence; break;
    }
    e->TakeDamage(c.type, c.damage);
    EXPECT_FLOAT_EQ(e->health, 100 - c.lost) << static_cast<int>(c.type) << " at " << c.resistence;
  }
}

TEST_F(GameEntityTest, OnDieIsRaisedOnceWhenHealthFirstReachesZero) {
  auto* e = (new GameObject("e"))->AddComponent<GameEntity>();
  e->health = 5;
  int died = 0;
  e->onDie.Add([&] { ++died; });
  e->TakeDamage(DamageType::Bullet, 4);
  EXPECT_EQ(died, 0);
  // From 5 health, 4 and then 1 leave exactly 0, so reaching zero is enough and health need not go
  // below it.
  e->TakeDamage(DamageType::Bullet, 1);  // exactly 0
  EXPECT_EQ(died, 1);
  // Health is not held at zero: it falls to -10, and the callback stays silent because the entity
  // had already died.
  e->TakeDamage(DamageType::Bullet, 10);
  EXPECT_FLOAT_EQ(e->health, -10);
  EXPECT_EQ(died, 1);
  e->bulletResistence = 100;
  auto* armoured = (new GameObject("a"))->AddComponent<GameEntity>();
  armoured->bulletResistence = 100;
  armoured->health = 5;
  // Shares the counter with the first entity, so a count that is still 1 means this one raised
  // nothing.
  armoured->onDie.Add([&] { ++died; });
  armoured->TakeDamage(DamageType::Bullet, 10);
  EXPECT_EQ(died, 1);
  EXPECT_FLOAT_EQ(armoured->health, 5);
}

TEST_F(GameEntityTest, BurningFadesInThenCoolsDownAndEnds) {
  GameEntity* e = MakeEntity();
  auto* sound = e->gameObject()->AddComponent<AudioSource>();
  sound->clip = Resources::Load<AudioClip>("Sounds/Music/Theme");
  sound->loop = true;
  // With play on awake off, a playing source later in the test can only have been started by the
  // burning.
  sound->playOnAwake = false;
  e->burnAudioSource = sound;
  e->Ignite();
  EXPECT_TRUE(e->isBurning);
  // The hit lands inside Ignite, before a frame has run: 100 less 2.
  EXPECT_FLOAT_EQ(e->health, 98);  // one fire hit per routine
  EXPECT_EQ(e->material->GetColor("_PoisonColor"), (Color{3.8867922f, 1.5236402f, 0, 0}));
  // 65 frames, part of the way through the fade-in: enough for all three flames to be lit while
  // the fade still has room to grow.
  Seconds(1.3f);
  EXPECT_GT(e->fadeValue, 0.1f);
  EXPECT_EQ(FlamesOn(e), 3);
  EXPECT_FLOAT_EQ(Param(e, "_PoisonFade"), e->fadeValue);
  EXPECT_FLOAT_EQ(Param(e, "_RecolorFade"), e->fadeValue);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_GT(sound->volume, 0);
  EXPECT_LT(sound->volume, e->fadeValue);  // the volume trails the fade by one step
  Seconds(2);                              // 3.3 s: the burn time has run out, the routine still fades in
  EXPECT_FALSE(e->isBurning);
  Seconds(1.3f);  // 4.6 s: fully burnt, the routine ended and cooling began
  EXPECT_FLOAT_EQ(e->fadeValue, 1);
  // The same handle now stands for the cooling routine, so it must still be running although
  // burning has ended.
  EXPECT_TRUE(Routines::IsRunning(e->c));
  EXPECT_LT(Param(e, "_FullAlphaDissolveFade"), 1);
  // Cooling needs 1 + 10 * 0.4 = 5 s, which leaves a second to spare.
  Seconds(6);  // 1 s wait and ten 0.4 s steps
  EXPECT_FLOAT_EQ(e->fadeValue, 0);
  EXPECT_FLOAT_EQ(Param(e, "_PoisonFade"), 0);
  EXPECT_FLOAT_EQ(Param(e, "_RecolorFade"), 0);
  EXPECT_EQ(FlamesOn(e), 0);
  // The handle itself is emptied at the end, not just left pointing to a finished routine.
  EXPECT_FALSE(e->c);
  EXPECT_FALSE(sound->isPlaying());
  // Still 98 after the whole course: neither the fade-in nor the cooling takes more health.
  EXPECT_FLOAT_EQ(e->health, 98);
}

TEST_F(GameEntityTest, FireProofEntityGlowsWithoutFlames) {
  auto* g = new GameObject("proof");
  auto* look = g->AddComponent<SpriteRenderer>();
  look->SetMaterial(std::make_shared<Material>());
  auto* e = g->AddComponent<GameEntity>();
  // Set before the first frame. No flame container is given, so the glow has to work without one.
  e->isFireProof = true;
  e->materialObject = look;
  Frames(1);
  e->Ignite();
  // Being fire proof does not lower the damage; that depends on fireResistence, which is left at
  // its default.
  EXPECT_FLOAT_EQ(e->health, 98);
  Seconds(0.5f);
  // The glow drives _AddColorFade and not the poison and recolour fades, and the routine handle
  // stays empty meanwhile.
  EXPECT_FLOAT_EQ(Param(e, "_AddColorFade"), 0.005f);
  EXPECT_FALSE(e->c);
  Seconds(3);  // burn time over: cools down to 0
  Seconds(2);
  EXPECT_FLOAT_EQ(e->fadeValue, 0);
  EXPECT_FLOAT_EQ(Param(e, "_AddColorFade"), 0);
}

TEST_F(GameEntityTest, EntityWithoutHealthIsDestroyedWhenItsBurningEnds) {
  GameEntity* e = MakeEntity();
  // Held as a Ref because the object is destroyed during the test and a plain pointer could not
  // show that.
  Ref<GameObject> object = e->gameObject();
  e->health = 1;
  e->Ignite();
  // 1 less 2 is below zero, yet the object lives on until the burning routine ends.
  EXPECT_FLOAT_EQ(e->health, -1);
  Seconds(4.6f);
  EXPECT_FALSE(object);
}

TEST_F(GameEntityTest, MissingMaterialIsLoggedAndTheFadeGoesOn) {
  GameEntity* e = MakeEntity(false);
  // Dropped after Start, so the routine meets a missing material while it runs.
  e->material.reset();
  LogType level = Log::GetLevel();
  // The level is shared by the whole program, so it is lowered for the debug message and put back
  // once the frames have run.
  Log::SetLevel(LogType::Debug);
  LogCapture log(LogType::Debug);
  e->Ignite();
  Seconds(1);
  Log::SetLevel(level);
  // Matches the logged text letter by letter, spelling included.
  EXPECT_TRUE(log.Contains("meterial reference missing for object entity"));
  EXPECT_GT(e->fadeValue, 0);
}

TEST_F(GameEntityTest, AcidDissolvesToTheEndAndBlocksBurning) {
  GameEntity* e = MakeEntity();
  e->StartAcid();
  EXPECT_EQ(e->material->GetColor("_PoisonColor"), (Color{2.13337f, 5.0912633f, 0, 0}));
  Seconds(1);
  EXPECT_GT(e->fadeValue, 0);
  // Burning would take 2 health at once, so an unchanged 100 shows that Ignite was turned away
  // while acid runs.
  e->Ignite();
  EXPECT_FLOAT_EQ(e->health, 100);  // no burning routine started
  Seconds(12);                      // twenty steps reach full dissolve
  EXPECT_FLOAT_EQ(e->fadeValue, 1);
  // The dissolve parameter runs against the fade: fade 1 leaves it at 0.
  EXPECT_FLOAT_EQ(Param(e, "_FullAlphaDissolveFade"), 0);
  EXPECT_FALSE(Routines::IsRunning(e->c));
  EXPECT_FLOAT_EQ(e->health, 100);  // acid deals no damage
}

TEST_F(GameEntityTest, AcidProofEntityIgnoresAcid) {
  GameEntity* e = MakeEntity();
  // Set after Start and still respected, so the flag is read when the acid begins.
  e->isAcidProof = true;
  e->StartAcid();
  Seconds(1);
  EXPECT_FLOAT_EQ(e->fadeValue, 0);
}

// ---- contacts ----

struct BulletCase {
  const char* ownTag;
  float bulletScaleX;
  float weaponScaleX;
  float expectedHealth;
};

// Value-parameterised tests need a fixture with WithParamInterface, so this one derives from the
// data folder fixture directly and builds its own objects.
class GameEntityBulletTest : public DataFolderTest, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(GameEntityBulletTest, BulletContactDealsDamageByAbsoluteScales) {
  const BulletCase& c = GetParam();
  auto* wall = new GameObject("wall");
  wall->tag = c.ownTag;
  wall->AddComponent<BoxCollider2D>()->SetSize({1, 4});
  auto* e = wall->AddComponent<GameEntity>();
  // A bare object with no weapon component; it is there to lend the bullet its x scale.
  auto* weapon = new GameObject("gun");
  weapon->transform()->SetLocalScale({c.weaponScaleX, 1, 1});
  auto* shot = new GameObject("bullet");
  // Starts 1.5 units from the wall's face at x = -0.5. At 20 units a second that takes less than
  // 0.1 s, well within the 20 frames, or 0.4 s.
  shot->transform()->SetPosition({-2, 0, 0});
  shot->transform()->SetLocalScale({c.bulletScaleX, 1, 1});
  auto* body = shot->AddComponent<Rigidbody2D>();
  body->SetGravityScale(0);
  shot->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  auto* bullet = shot->AddComponent<Bullet>();
  bullet->damage = 10;
  bullet->_flyTimer = bullet->_timer = 1;
  bullet->_weapon = weapon;
  body->SetVelocity({20, 0});
  Frames(20);
  EXPECT_FLOAT_EQ(e->health, c.expectedHealth);
}

// Mirrored scales of -1 cost as much as 1, and 0.5 with 2 gives the same product as 1 with 1, so
// these three end at 80. A wall tagged "Ruberoid" loses nothing.
INSTANTIATE_TEST_SUITE_P(Bullets, GameEntityBulletTest,
                         ::testing::Values(BulletCase{"Untagged", 1, 1, 80}, BulletCase{"Untagged", -1, -1, 80},
                                           BulletCase{"Untagged", 0.5f, 2, 80}, BulletCase{"Ruberoid", 1, 1, 100}),
                         [](const auto& info) {
                           // The inner parentheses make a string first, since two character
                           // pointers cannot be added. NumberName is needed because test names may
                           // not hold a minus sign or a point.
                           return info.param.ownTag + ("Bullet" + NumberName(info.param.bulletScaleX)) + "Weapon" +
                                  NumberName(info.param.weaponScaleX);
                         });

TEST_F(GameEntityTest, FirstCharacterInTheTriggerRaisesTheTutorialOnce) {
  // Starts at -1 so that an event never raised cannot pass for an index.
  int raised = -1, count = 0;
  auto token = TutorialVideoManager::OnCheckTutorial.Add([&](int index) {
    raised = index;
    ++count;
  });
  auto* crate = new GameObject("crate");
  crate->AddComponent<BoxCollider2D>();
  auto* trigger = crate->AddComponent<CircleCollider2D>();
  trigger->SetRadius(1.5f);
  trigger->SetIsTrigger(true);
  auto* e = crate->AddComponent<GameEntity>();
  Frames(1);
  EXPECT_FALSE(e->doubleTap);
  auto* player = new GameObject("player");
  player->tag = "Player";
  // The circles meet at 1.5 + 0.3 = 1.8 units, so the player starts outside at 4 and falls into
  // the trigger during the 60 frames.
  player->transform()->SetPosition({0, 4, 0});
  player->AddComponent<Rigidbody2D>();
  player->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  Frames(60);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(raised, 3);
  EXPECT_TRUE(SaveStore::KeyExists(TutorialKeys::doubleTapPick));
  EXPECT_TRUE(e->doubleTap);
  // The trigger is removed after its first use, so a second entry cannot raise the event again.
  EXPECT_EQ(crate->GetComponents<CircleCollider2D>().size(), 0u);
  // A later entity reads the stored key and keeps its trigger.
  auto* second = (new GameObject("second"))->AddComponent<GameEntity>();
  second->gameObject()->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  Frames(1);
  EXPECT_TRUE(second->doubleTap);
  EXPECT_EQ(second->gameObject()->GetComponents<CircleCollider2D>().size(), 1u);
  // The event is static and the handler refers to local variables, so it has to be removed before
  // they go out of scope.
  TutorialVideoManager::OnCheckTutorial.Remove(token);
}

TEST_F(GameEntityTest, FlameTriggerSetsItBurning) {
  GameEntity* e = MakeEntity();
  e->gameObject()->AddComponent<BoxCollider2D>();
  auto* flame = new GameObject("flame");
  flame->tag = "Flame";
  flame->transform()->SetPosition({0, 0.2f, 0});
  // The crate has no body of its own, so the flame brings the one that lets physics report the
  // contact. Without gravity it stays inside the box.
  flame->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  flame->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  Frames(3);
  EXPECT_TRUE(e->isBurning);
  // The flame overlaps the box for several frames, yet one hit of 2 is taken.
  EXPECT_FLOAT_EQ(e->health, 98);
}

}  // namespace
}  // namespace game::test
