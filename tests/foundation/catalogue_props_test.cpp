// The catalogue's props as a player gets them: each template carries its material's components, and each
// of those components acts in a stepped world (a crate catches fire from the torch, a drum rings like
// metal, the window breaks where it is hit, the saw cuts into wood).
#include <gtest/gtest.h>

#include <string>

#include "foundation/audio/velocity_play_audio.h"
#include "foundation/cutting/sharp_on_all_sides_behaviour.h"
#include "foundation/damage/game_entity.h"
#include "foundation/physical/destroy_pixels.h"
#include "foundation/physical/destructible.h"
#include "foundation/physical/sorting_layer_child.h"
#include "foundation/physical/template_data_components.h"
#include "foundation/surfaces/play_audio_effect.h"
#include "foundation/surfaces/surface.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/resource.h"
#include "tests/foundation/stabbing/stab_scene.h"
#include "weapons/bullet.h"
#include "weapons/flame_hit_controll.h"

namespace game::test {
namespace {

class CataloguePropsTest : public StabSceneTest {
 protected:
  void SetUp() override {
    StabSceneTest::SetUp();
    RenderSystem::Start();  // particles simulate in the render phase
    auto* ground = new GameObject("Ground");
    ground->transform()->SetPosition({0, -5});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
  }
  void TearDown() override {
    EngineTest::TearDown();
    Resources::ClearCache();  // clips go while the audio device is still open
  }
  GameObject* Place(const std::string& path, Vec2 position, bool pinned = false) {
    GameObject* copy = Instantiate(Templates::Load("Items/" + path), Vec3(position), 0, registry->transform());
    if (copy && pinned) copy->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    return copy;
  }
  static int ActiveChildren(const GameObject* g) {
    int n = 0;
    for (Transform* c : g->transform()->children()) n += c->gameObject()->activeSelf();
    return n;
  }
};

// ---- what each template carries ----

struct PropCase {
  const char* path;
  const char* surface;      // the Tag of the prop's Surface
  const char* impactSound;  // the clip asset of its VelocityPlayAudio
  bool burns;               // a GameEntity that is not fire-proof, with flames to show
  bool fireProof;           // a GameEntity that is fire-proof
  float softness;           // Softness of its PhysicalItem, or -1 without one
};

class PropTemplateTest : public CataloguePropsTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(PropTemplateTest, CarriesWhatItsMaterialCallsFor) {
  const PropCase& c = GetParam();
  GameObject* prop = Place(c.path, {0, 0});
  ASSERT_NE(prop, nullptr);
  auto* surface = prop->GetComponent<Surface>();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->Tag, c.surface);
  auto* sound = prop->GetComponent<VelocityPlayAudio>();
  ASSERT_TRUE(sound && sound->audioEffectVelocity);
  EXPECT_EQ(sound->audioEffectVelocity->resourcePath, c.impactSound);
  EXPECT_FALSE(sound->audioEffectVelocity->LightImpact.empty());
  auto* entity = prop->GetComponent<GameEntity>();
  EXPECT_EQ(entity != nullptr, c.burns || c.fireProof);
  if (entity) {
    EXPECT_EQ(entity->isFireProof, c.fireProof);
    EXPECT_TRUE(entity->materialObject) << "the burnt or heated look needs the sprite";
    Frames(1);
    EXPECT_EQ(entity->flames.size() > 0, c.burns);
    EXPECT_EQ(entity->burnAudioSource.Get() != nullptr, c.burns);
  }
  auto* item = prop->GetComponent<PhysicalItem>();
  EXPECT_EQ(item ? item->Softness : -1.f, c.softness);
  GameObject* highlight = prop->transform()->Find("Highlight")->gameObject();
  EXPECT_NE(highlight->GetComponent<SortingLayerChild>(), nullptr) << "the highlight stays behind its prop";
}

INSTANTIATE_TEST_SUITE_P(Props, PropTemplateTest,
                         ::testing::Values(PropCase{"Crate", "Wood", "Surfaces/Audio/Wood", true, false, 0.6f},
                                           PropCase{"Plank", "Wood", "Surfaces/Audio/Wood", true, false, 0.6f},
                                           PropCase{"Drum", "Metal", "Surfaces/Audio/Metal", false, true, -1},
                                           PropCase{"Ball", "Default", "Surfaces/Audio/Default", false, false, -1},
                                           PropCase{"Torch", "Wood", "Surfaces/Audio/Wood", false, false, -1},
                                           PropCase{"CircularSaw", "Metal", "Surfaces/Audio/Metal", false, false, -1},
                                           PropCase{"Window", "Wood", "Surfaces/Audio/Glass", false, false, -1}),
                         [](const auto& info) { return std::string(info.param.path); });

// ---- what each component does there ----

// The torch's fire licks a crate above it: the crate scorches, catches fire, shows its flames and the
// burnt look, and takes its fire damage.
TEST_F(CataloguePropsTest, ACrateAboveTheTorchCatchesFire) {
  GameObject* torch = Place("Torch", {0, 0}, true);
  GameObject* crate = Place("Crate", {0, 1.9f}, true);
  ASSERT_TRUE(torch && crate);
  ASSERT_EQ(torch->transform()->Find("Fire")->gameObject()->tag, "Flame");
  auto* entity = crate->GetComponent<GameEntity>();
  const float health = entity->health;
  Frames(150);
  EXPECT_TRUE(entity->isBurning);
  EXPECT_GT(entity->fadeValue, 0.5f);
  EXPECT_LT(entity->health, health);
  EXPECT_GT(ActiveChildren(crate->transform()->Find("Flames")->gameObject()), 0);
  EXPECT_GT(entity->material->GetFloat("_PoisonFade"), 0.5f);
  EXPECT_NE(crate->transform()->Find("ScorchMark(Clone)"), nullptr) << "scorch marks stick to the crate";
}

// A drum, a crate and a window dropped hard onto the ground answer with their own surface's light clip.
TEST_F(CataloguePropsTest, AHardLandingPlaysTheSurfaceClip) {
  const struct {
    const char* path;
    const char* clip;
  } cases[] = {{"Drum", "Sounds/Impact/MetalLight"},
               {"Crate", "Sounds/Impact/WoodLight"},
               {"Window", "Sounds/Impact/GlassLight"}};
  float x = -12;
  for (auto c : cases) {
    SCOPED_TRACE(c.path);
    GameObject* prop = Place(c.path, {x += 6, -3.3f});
    prop->GetComponent<Rigidbody2D>()->SetVelocity({0, -30});
    Frames(4);
    AudioSource* source = prop->GetComponent<VelocityPlayAudio>()->audioSource.Get();
    ASSERT_TRUE(source && source->clip);
    EXPECT_EQ(source->clip->resourcePath, c.clip);
    EXPECT_TRUE(source->isPlaying());
  }
}

// A crate thrown at the window knocks a piece of glass out: the hit tile's collider goes and the pane
// shows a transparent hole; a bullet leaves a hole mark on the pane.
TEST_F(CataloguePropsTest, TheWindowBreaksWhereItIsHit) {
  GameObject* window = Place("Window", {0, 0}, true);
  GameObject* glass = window->transform()->Find("Glass")->gameObject();
  auto* pixels = glass->GetComponent<DestroyPixels>();
  ASSERT_TRUE(pixels && pixels->texture);
  const size_t tiles = glass->GetComponents<BoxCollider2D>().size();
  auto transparent = [&] {
    int n = 0;
    for (Color32 p : pixels->texture->GetPixels32()) n += p.a == 0;
    return n;
  };
  const int clearBefore = transparent();
  GameObject* ball = Place("Ball", {-3, 0});
  ball->GetComponent<Rigidbody2D>()->SetVelocity({15, 0});
  Frames(20);
  EXPECT_LT(glass->GetComponents<BoxCollider2D>().size(), tiles);
  EXPECT_GE(transparent(), clearBefore + 50);

  // A bullet marks a whole pane of its own (the ball may have shattered the first one).
  GameObject* target = Place("Window", {0, 5}, true);
  GameObject* pane = target->transform()->Find("Glass")->gameObject();
  auto* bullet = (new GameObject("Bullet"))->AddComponent<Bullet>();
  bullet->transform()->SetPosition({3, 5.1f});
  bullet->gameObject()->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
  auto* body = bullet->gameObject()->AddComponent<Rigidbody2D>();
  body->SetVelocity({-40, 0});
  body->SetGravityScale(0);
  body->collisionDetectionMode = CollisionDetectionMode2D::Continuous;
  Frames(10);
  EXPECT_NE(pane->transform()->Find("BulletHole(Clone)"), nullptr);
}

// A light knock leaves the pane in place; a hard blow (ActOnCollide over its threshold) shatters it: the
// glass fades out over 12 s and goes, the frame stays.
TEST_F(CataloguePropsTest, AHardBlowShattersTheWindowPane) {
  const struct {
    const char* name;
    const char* thrown;
    float speed;
    bool shatters;
  } cases[] = {{"light ball", "Ball", 3, false}, {"hard crate", "Crate", 25, true}};
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* window = Place("Window", {0, 0}, true);
    Ref<GameObject> glass = window->transform()->Find("Glass")->gameObject();
    GameObject* thrown = Place(c.thrown, {-2.2f, 0.2f});
    thrown->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    thrown->GetComponent<Rigidbody2D>()->SetVelocity({c.speed, 0});
    Frames(50);
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->GetComponent<SpriteRenderer>()->color.a < 1, c.shatters);
    Frames(600);
    EXPECT_EQ(!glass, c.shatters);
    EXPECT_TRUE(window->activeInHierarchy());
    Engine::Reset();
    SetUp();
  }
}

// The saw's motor spins the blade's rim past the cutting speed; a crate dropped on it is bound by a weak
// friction joint and sinks through the blade instead of bouncing off.
TEST_F(CataloguePropsTest, TheSpinningSawCutsIntoACrate) {
  GameObject* saw = Place("CircularSaw", {0, -4.2f});
  ASSERT_NE(saw, nullptr);
  auto* blade = saw->transform()->Find("Blade")->gameObject()->GetComponent<SharpOnAllSidesBehaviour>();
  ASSERT_NE(blade, nullptr);
  Frames(30);
  EXPECT_GT(blade->GetComponent<Rigidbody2D>()->GetRelativePointVelocity(blade->Tip).Magnitude(), blade->MinSpeed);
  GameObject* crate = Place("Crate", {0, -2.4f});
  for (int i = 0; i < 60 && blade->softConnections.empty(); ++i) Frames(1);
  ASSERT_EQ(blade->softConnections.size(), 1u);
  EXPECT_EQ(blade->softConnections[0]->phys.Get(), crate->GetComponent<PhysicalItem>());
}

}  // namespace
}  // namespace game::test
