/*
 * Stages an armed character in auto-attack against an enemy, checks its posture and aim in
 * numbers, then saves the rendered frame as a PNG. The fixture starts the render device before the
 * character fixture and shuts it down afterwards, so the scene is set up and torn down while the
 * device exists. The picture is for viewing: the test asserts that it was saved, not what it
 * shows.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_2d.h"
#include "tests/characters/holding_fixture.h"
#include "weapons/gunshot_weapon.h"

namespace game::test {
namespace {

// Both enemies stand four units from the holder: 3 - (-1) = 4 on the right and -1 - (-5) = 4 on
// the left.
struct SideCase {
  const char* name;
  float enemyX;  // the holder stands at -1
};

class ArmedScreenshot : public HoldingTest<RagdollTest>, public ::testing::WithParamInterface<SideCase> {
 protected:
  static constexpr int kWidth = 960, kHeight = 540;
  void SetUp() override {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    ASSERT_TRUE(RenderDevice::Init(nullptr, kWidth, kHeight));
    RenderSystem::Start();
    HoldingTest<RagdollTest>::SetUp();
  }
  // Reverse order of SetUp: the scene goes while the device is still up.
  void TearDown() override {
    HoldingTest<RagdollTest>::TearDown();
    RenderDevice::Shutdown();
  }
};

// Under gravity, a character holding a two-handed gun in auto-attack keeps its feet and points the gun
// at an enemy on either side; the picture goes to ARMED_SHOT (with the case's name) or /tmp.
TEST_P(ArmedScreenshot, AimsAtAnEnemyWhileStanding) {
  auto* camObject = new GameObject("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform()->SetPosition({0, 1.5f, -10});
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 2.5f;
  cam->backgroundColor = Color::FromRGBA8(150, 200, 235);
  auto* ground = new GameObject("GroundSprite");
  ground->transform()->SetPosition({0, -0.5f});
  // This sprite only makes the ground visible in the picture; no collider is added to it here.
  ground->AddComponent<SpriteRenderer>()->sprite =
      Sprite::Create(Texture2D::Solid(2000, 100, {96, 160, 72, 255}), {0, 0, 2000, 100});

  Player* holder = Spawn(-1);
  Player* enemy = Spawn(GetParam().enemyX, "Items/Characters/CharacterWorker");
  // The enemy has to last through two seconds of fire to still be the target below.
  enemy->isImmortal = true;
  // The pose settles before the hand position is read, since the gun is placed there for Take to
  // pick up.
  Seconds(0.5f);
  auto* gun = MakeItem<GunshotWeapon>(Grip::TwoHanded, HandPosition(holder));
  gun->GetComponent<SpriteRenderer>()->sprite =
      Sprite::Create(Texture2D::Solid(60, 15, {40, 40, 48, 255}), {0, 0, 60, 15});
  holder->Take();
  ASSERT_EQ(holder->actualWeapon.Get(), gun->gameObject());
  holder->AutoAttack();
  Seconds(2);
  ASSERT_EQ(holder->autoAttackTarget.Get(), enemy);
  EXPECT_TRUE(holder->active()) << "still balancing";
  EXPECT_NEAR(HeadHeight(holder), kStandingHead, 0.35f);
  float sx = gun->transform()->lossyScale().x;
  // A mirrored gun has a negative x scale, which right() does not reflect. With right() at (1, 0)
  // and a scale of -1 the muzzle points along (-1, 0).
  Vec2 muzzleAxis = Vec2(gun->transform()->right()) * (sx < 0 ? -1.f : 1.f);
  Vec2 toTarget = (Vec2(enemy->transform()->position()) - Vec2(gun->transform()->position())).Normalized();
  // Both vectors have unit length, so the dot product is the cosine of the angle between them.
  // Above cos 25, about 0.906, means less than 25 degrees off.
  EXPECT_GT(Vec2::Dot(muzzleAxis, toTarget), std::cos(25 * Mathf::Deg2Rad));

  const char* env = std::getenv("ARMED_SHOT");
  std::string name = std::string("armed_aiming_") + GetParam().name + ".png";
  // ARMED_SHOT is a prefix, not a folder: a value of out/run gives out/run_armed_aiming_Right.png.
  std::string file = env ? std::string(env) + "_" + name : (std::filesystem::temp_directory_path() / name).string();
  ASSERT_TRUE(RenderSystem::SaveScreenshotNow(file));
}

INSTANTIATE_TEST_SUITE_P(Sides, ArmedScreenshot, ::testing::Values(SideCase{"Right", 3}, SideCase{"Left", -5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
