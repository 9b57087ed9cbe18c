/*
 * Checks how a hit turns into a sound and a pooled particle effect. The first tests query the
 * loaded impact table directly: tag lookup, clip choice by speed, prefab choice by damage. The
 * rest send hits through the manager or a Surface component, then read the results from the scene:
 * which effect clones are active, and where the shared 3D audio source has moved. The fixture must
 * have the table, pool, sound service and manager in place before a hit is sent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/audio/sfx_manager.h"
#include "foundation/damage/shot.h"
#include "foundation/pools/pool_generator.h"
#include "foundation/surfaces/surface.h"
#include "foundation/surfaces/surface_manager.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// The sandbox's own impact table and effect templates, with a pool registry and a sound service.
class SurfaceTest : public EngineTest {
 protected:
  void SetUp() override {
    RenderSystem::Start();
    table = Resources::Load<Surfaces>("Surfaces/Surfaces");
    // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a missing
    // table.
    ASSERT_TRUE(table);
    (new GameObject("Pools"))->AddComponent<PoolGenerator>();
    auto* sound = new GameObject("SFX");
    sfx = sound->AddComponent<SFXManager>();
    sfx->Source3d = (new GameObject("Source3d"))->AddComponent<AudioSource>();
    manager = (new GameObject("Surfaces"))->AddComponent<SurfaceManager>();
    manager->Surfaces = table;
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The fixture holds a share of the table, so it lets go before the cache is cleared; otherwise
    // the table and its clips would outlive the clear.
    table.reset();
    Resources::ClearCache();  // clips go while the audio device is still open
  }
  // Pooled impact effects in the scene, by template name.
  int Effects(const std::string& name) const {
    int n = 0;
    // Only active clones count, so a copy resting in its pool is left out. Entries are checked for
    // null before use.
    for (GameObject* g : Scene::Active().objects())
      if (g && g->activeInHierarchy() && g->name == name + "(Clone)") ++n;
    return n;
  }
  std::shared_ptr<Surfaces> table;
  SFXManager* sfx = nullptr;
  SurfaceManager* manager = nullptr;
};

TEST_F(SurfaceTest, TheTableAnswersTagsAndFallsBackToDefault) {
  const struct {
    const char* tag;
    const char* expected;
  } cases[] = {{"Metal", "Metal"}, {"Wood", "Wood"}, {"Flesh", "Flesh"}, {"metal", "Default"}, {"Lava", "Default"}};
  // Tags match by exact case: "metal" gets the default entry just as the unlisted "Lava" does.
  for (auto c : cases) {
    SCOPED_TRACE(c.tag);
    const auto& type = table->GetHitEffect(c.tag);
    EXPECT_EQ(type.Tag, c.expected);
    ASSERT_TRUE(type.SpawnObjectEffect && type.SpawnObjectEffect->Prefab) << "every type has a pooled effect";
    ASSERT_TRUE(type.playAudioEffect);
    EXPECT_FALSE(type.playAudioEffect->AudioClips.empty());
  }
  Surfaces twice;
  // Only the second "Metal" entry has a sound, so a null result shows that the first entry was
  // returned.
  twice.ImpactTypes = {{"Metal", nullptr, nullptr}, {"Metal", nullptr, table->Default.playAudioEffect}};
  EXPECT_EQ(twice.GetHitEffect("Metal").playAudioEffect, nullptr) << "the first entry wins";
}

TEST_F(SurfaceTest, ClipBandsAndDamageEffects) {
  auto metal = std::dynamic_pointer_cast<PlayAudioEffectVelocity>(table->GetHitEffect("Metal").playAudioEffect);
  ASSERT_TRUE(metal);
  // The edges matter here: 20 is still silent and 20.5 is light, 40 still counts as light, and
  // exactly 50 falls in no band while 51 is high.
  const struct {
    float v;
    const ClipList* band;
  } cases[] = {{20, nullptr}, {20.5f, &metal->LightImpact}, {40, &metal->LightImpact}, {45, &metal->MediumImpact},
               {50, nullptr}, {51, &metal->HighImpact}};
  for (auto c : cases) {
    SCOPED_TRACE(c.v);
    auto clip = metal->GetRandomClip(c.v);
    // The pick is random, so comparing it with front() is dependable only while each band holds a
    // single clip.
    if (!c.band) EXPECT_EQ(clip, nullptr);
    else EXPECT_EQ(clip, c.band->front());
  }
  SpawnObjectEffectDamage damage;
  auto* low = GameObject::CreateDormant("Low");
  auto* high = GameObject::CreateDormant("High");
  damage.Prefab = low;
  damage.HighDamagePrefab = high;
  EXPECT_EQ(damage.GetEffectByDamage(30), high);
  EXPECT_EQ(damage.GetEffectByDamage(75), low);
  EXPECT_EQ(damage.GetEffectByDamage(100), high);
  Engine::DestroyImmediate(low);  // dormant, outside the scene the reset clears
  Engine::DestroyImmediate(high);
}

TEST_F(SurfaceTest, ASurfaceComponentOverridesTheObjectTag) {
  auto* plank = new GameObject("Plank");
  plank->tag = "Wood";
  plank->AddComponent<Surface>()->Tag = "Metal";
  EXPECT_EQ(SurfaceManager::SurfaceTagOf(plank), "Metal");
  manager->HandleImpact(plank, {1, 2, 0});
  EXPECT_EQ(Effects("ImpactMetal"), 1);
  EXPECT_EQ(Effects("ImpactWood"), 0);
}

TEST_F(SurfaceTest, AShotOnASurfacePlaysItsClipAndShowsAPooledEffectAtThePoint) {
  auto* wall = new GameObject("Wall");
  wall->transform()->SetPosition({5, 0});
  wall->AddComponent<BoxCollider2D>();
  wall->AddComponent<Surface>()->Tag = "Stone";
  Shot shot{.normal = {-1, 0}, .point = {4.5f, 0.2f}, .damage = 20};
  wall->SendMessage("Shot", shot);
  EXPECT_EQ(sfx->Source3d->transform()->position(), Vec3(5, 0, 0)) << "clips play at the object";
  // This must be a fatal check, because the search below leaves effect null when there is no clone
  // and the next lines dereference it.
  ASSERT_EQ(Effects("ImpactStone"), 1);
  GameObject* effect = nullptr;
  for (GameObject* g : Scene::Active().objects())
    if (g && g->name == "ImpactStone(Clone)") effect = g;
  EXPECT_EQ(effect->transform()->position(), Vec3(4.5f, 0.2f, 0));
  // +x along the direction from the wall toward the hit point: atan2(0.2, -0.5).
  EXPECT_NEAR(effect->transform()->rotation(), 158.2f, 0.5f);

  Frames(60);  // the burst ends and the effect goes back to its pool
  EXPECT_EQ(Effects("ImpactStone"), 0);
  wall->SendMessage("Shot", shot);
  EXPECT_EQ(Effects("ImpactStone"), 1);
  // Inactive clones are counted too, unlike in Effects, so a second copy left in the pool would
  // show up here.
  int copies = 0;
  for (GameObject* g : Scene::Active().objects())
    if (g && g->name == "ImpactStone(Clone)") ++copies;
  EXPECT_EQ(copies, 1) << "the same pooled copy is used again";
}

TEST_F(SurfaceTest, VelocityImpactsScaleTheEffectAndStaySilentBelowTheBands) {
  auto* crate = new GameObject("Crate");
  crate->tag = "Wood";
  crate->transform()->SetPosition({7, 7});
  manager->HandleImpactVelocity(crate, {7, 6, 0}, 10);
  // The source moves to the object only when a clip plays, so its position stands in for hearing
  // the sound.
  EXPECT_NE(sfx->Source3d->transform()->position(), Vec3(7, 7, 0)) << "no clip at speed 10";
  GameObject* effect = nullptr;
  for (GameObject* g : Scene::Active().objects())
    if (g && g->name == "ImpactWood(Clone)") effect = g;
  ASSERT_NE(effect, nullptr);
  // The particle size follows the speed: 10 / 180 is about 0.056.
  EXPECT_FLOAT_EQ(effect->GetComponent<ParticleSystem>()->main.startSize.max, 10.f / 180);
  manager->HandleImpactVelocity(crate, {7, 6, 0}, 45);
  EXPECT_EQ(sfx->Source3d->transform()->position(), Vec3(7, 7, 0));
}

}  // namespace
}  // namespace game
