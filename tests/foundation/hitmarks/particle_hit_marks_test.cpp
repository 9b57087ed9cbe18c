/*
 * Shoots single particles at a box and checks what the blood, flame and acid components leave
 * where they hit. SetUp builds the box, the spray and two templates; a test adds one hit component
 * to the spray, gives it the templates and calls FireOne. The results are found by name among the
 * scene's active objects, so the template names "Stain" and "Splash" tie the setup to the checks.
 * Marks have a limited life, so the tests also run frames past it and count again.
 */
#include <gtest/gtest.h>

#include "characters/hip_collider.h"
#include "characters/player.h"
#include "foundation/hitmarks/hit_control.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"
#include "weapons/acid.h"
#include "weapons/flame_hit_controll.h"
#include "weapons/hit_controll_acid.h"
#include "weapons/weapon.h"

namespace game {
namespace {

// A spray at the origin shooting along +x at a box two metres away; particles die where they hit.
class ParticleHitMarksTest : public EngineTest {
 protected:
  void SetUp() override {
    RenderSystem::Start();  // particles simulate in the render phase
    target = new GameObject("Target");
    target->transform()->SetPosition({2, 0});
    target->AddComponent<BoxCollider2D>()->SetSize({0.5f, 4});
    spray = new GameObject("Spray");
    ps = spray->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startSpeed = {20};
    ps->main.startLifetime = {2};
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // No particles come by themselves; each one is asked for through Emit, which keeps the hits
    // countable.
    ps->emission.enabled = false;
    // With no angle and no radius every particle follows the same line and hits the same spot.
    ps->shape.angle = 0;
    ps->shape.radius = 0;
    ps->collision.enabled = true;
    // Far above the start speed of 20, so a particle dies on its first hit and cannot leave a
    // second mark.
    ps->collision.minKillSpeed = 1000;
    markPrefab = Template("Stain", true);
    secondaryPrefab = Template("Splash", false);
    secondaryPrefab->AddComponent<ParticleSystem>()->main.playOnAwake = false;
  }
  // The stand-in templates are the test's own: the scene's reset does not reach them.
  void TearDown() override {
    Engine::DestroyImmediate(markPrefab);
    Engine::DestroyImmediate(secondaryPrefab);
    EngineTest::TearDown();
  }
  // A template: a dormant object outside the scene.
  static GameObject* Template(const char* name, bool sprite) {
    GameObject* g = GameObject::CreateDormant(name);
    if (sprite) g->AddComponent<SpriteRenderer>();
    return g;
  }
  // Fires one particle and runs frames until it has hit.
  void FireOne() {
    ps->Play();
    ps->Emit(1);
    // The box's face is at 2 - 0.25 = 1.75 units, reached in about 0.09 s at speed 20; ten frames
    // give 0.2 s.
    Frames(10);
  }
  // Matches the start of the name, so text after the prefix does no harm. Empty entries and
  // inactive objects are skipped, which leaves switched-off marks out of the count.
  int Count(const char* prefix) const {
    int n = 0;
    for (GameObject* g : Scene::Active().objects())
      if (g && g->activeInHierarchy() && g->name.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  // Returns the first match in scene order, or null when there is none, so callers check before
  // they use it.
  GameObject* Find(const char* prefix) const {
    for (GameObject* g : Scene::Active().objects())
      if (g && g->activeInHierarchy() && g->name.rfind(prefix, 0) == 0) return g;
    return nullptr;
  }
  GameObject* target = nullptr;
  GameObject* spray = nullptr;
  ParticleSystem* ps = nullptr;
  GameObject* markPrefab = nullptr;
  GameObject* secondaryPrefab = nullptr;
};

TEST_F(ParticleHitMarksTest, BloodLeavesAStainPerHitAndOneSplashInTen) {
  auto* hits = spray->AddComponent<HitControl>();
  hits->bloodPrefab = markPrefab;
  hits->bloodOne = secondaryPrefab;
  hits->bloodColor = {1, 0, 0, 1};
  // Ten shots take 100 frames, or 2 s, so no stain has expired while the count grows. The splash
  // comes with the tenth hit and not before.
  for (int i = 0; i < 10; ++i) {
    FireOne();
    EXPECT_EQ(Count("Stain"), i + 1);
    EXPECT_EQ(Count("Splash"), i == 9 ? 1 : 0);
  }
  GameObject* stain = Find("Stain");
  EXPECT_NEAR(stain->transform()->position().x, 1.75f, 0.05f) << "at the box's face";
  EXPECT_EQ(stain->transform()->parent(), nullptr);
  // The size differs from stain to stain, so just its range of 0.5 to 3 can be checked.
  float s = stain->transform()->localScale().x;
  EXPECT_TRUE(s >= 0.5f && s <= 3.f);
  Color c = stain->GetComponent<SpriteRenderer>()->color;
  EXPECT_FLOAT_EQ(c.r, 1);
  // The blood colour was given alpha 1, so the low alpha is set by the component while red is
  // kept.
  EXPECT_FLOAT_EQ(c.a, 3.f / 255.f);
  EXPECT_EQ(Find("Splash")->GetComponent<ParticleSystem>()->main.startColor.max, c);
  Frames(510);  // 10.2 s
  EXPECT_EQ(Count("Stain"), 0);
  EXPECT_EQ(Count("Splash"), 0);
}

TEST_F(ParticleHitMarksTest, WithoutUseAlphaStainsAreDrawnAt30) {
  auto* hits = spray->AddComponent<HitControl>();
  hits->bloodPrefab = markPrefab;
  hits->useAlpha = false;
  // No splash template is set; a single shot stays below the tenth hit that would need one.
  FireOne();
  ASSERT_NE(Find("Stain"), nullptr);
  EXPECT_FLOAT_EQ(Find("Stain")->GetComponent<SpriteRenderer>()->color.a, 30.f / 255.f);
}

TEST_F(ParticleHitMarksTest, FlameMarksStickToTheBoxButSpareTheHolder) {
  auto* holder = new GameObject("Holder");
  auto* player = holder->AddComponent<Player>();
  auto* gun = (new GameObject("Gun"))->AddComponent<Weapon>();
  gun->Player = player;
  auto* flames = spray->AddComponent<FlameHitControll>();
  flames->bloodPrefab = markPrefab;
  flames->weapon = gun;

  // As a child of the holder the box counts as part of the body that carries the weapon.
  target->transform()->SetParent(holder->transform());
  FireOne();
  EXPECT_EQ(Count("Stain"), 0) << "the holder's own body";

  // Detached, the same box is an ordinary target. The body lets it move, so the mark has something
  // to follow.
  target->transform()->SetParent(nullptr);
  target->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  FireOne();
  GameObject* mark = Find("Stain");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->transform()->parent(), target->transform());
  target->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
  // One second at one unit a second lifts the box by about 1, clear of the 0.5 limit.
  Frames(50);
  EXPECT_GT(mark->transform()->position().y, 0.5f) << "moves with the box";
  Frames(160);  // past 4 s
  EXPECT_EQ(Count("Stain"), 0);
}

TEST_F(ParticleHitMarksTest, AcidDissolvesSegmentsRemovesPoolsAndStainsTheRest) {
  auto* hits = spray->AddComponent<HitControllAcid>();
  hits->acidPrefab = markPrefab;
  hits->acidOne = secondaryPrefab;

  auto* hip = target->AddComponent<HipCollider>();
  FireOne();
  EXPECT_TRUE(hip->isAciding);
  EXPECT_EQ(Count("Stain"), 0);

  // The segment has to go first, or the next hit would again be taken as acid on a body part and
  // leave no stain.
  Destroy(hip);
  target->AddComponent<Acid>();
  // The hit destroys the target, so its fate is read through a Ref and the raw pointer is not used
  // again.
  Ref<GameObject> pool = target;
  FireOne();
  EXPECT_FALSE(pool) << "the acid pool's object is removed";
  EXPECT_EQ(Count("Stain"), 1);
  EXPECT_EQ(Count("Splash"), 1) << "acid splashes every time";
  // 760 frames are 15.2 s, longer than the blood and flame tests wait for their marks.
  Frames(760);
  EXPECT_EQ(Count("Stain"), 0);
}

TEST_F(ParticleHitMarksTest, DisablingClearsTheLiveParticles) {
  spray->AddComponent<HitControl>();
  ps->Play();
  ps->Emit(5);
  ASSERT_EQ(ps->particleCount(), 5);
  spray->GetComponent<HitControl>()->SetEnabled(false);
  // Checked without running a frame: the particles are gone as soon as SetEnabled returns.
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace game
