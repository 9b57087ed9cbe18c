/*
 * Renders a row of ten characters and saves the picture, checking first that they still stand. The
 * fixture brings up SDL video, the render device and the render system before the ragdoll fixture,
 * since the test needs both a stepped world and something to draw it with. The test builds a
 * camera and a ground sprite by hand, spawns the row, lets three seconds pass and only then takes
 * the shot.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_2d.h"
#include "tests/characters/ragdoll_fixture.h"

namespace game::test {
namespace {

class CrowdScreenshotTest : public RagdollTest {
 protected:
  static constexpr int kWidth = 960, kHeight = 540;
  void SetUp() override {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // A failed assertion leaves SetUp here; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(RenderDevice::Init(nullptr, kWidth, kHeight));
    RenderSystem::Start();
    RagdollTest::SetUp();
  }
  void TearDown() override {
    // The ragdoll fixture is torn down while the render device still exists.
    RagdollTest::TearDown();
    RenderDevice::Shutdown();
  }
};

// Ten characters of both looks standing on the ground; the picture goes to CHARACTERS_SHOT or /tmp.
TEST_F(CrowdScreenshotTest, TenCharactersStandOnTheGround) {
  auto* camObject = new GameObject("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform()->SetPosition({0, 2.2f, -10});
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 3.2f;
  cam->backgroundColor = Color::FromRGBA8(150, 200, 235);
  auto* ground = new GameObject("GroundSprite");
  ground->transform()->SetPosition({0, -0.5f});
  auto* sprite = ground->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::Create(Texture2D::Solid(2000, 100, {96, 160, 72, 255}), {0, 0, 2000, 100});
  std::vector<Player*> crowd;
  for (int i = 0; i < 10; ++i) {
    // The row runs from x = -5.4 to -5.4 + 9 * 1.2 = 5.4, centred on the camera; odd indices get
    // the worker look.
    crowd.push_back(Spawn(-5.4f + i * 1.2f, i % 2 ? "Items/Characters/CharacterWorker" : "Items/Characters/Character"));
    ASSERT_NE(crowd.back(), nullptr);
    if (i >= 5) crowd.back()->Flip();
  }
  Seconds(3);
  for (Player* p : crowd) {
    EXPECT_TRUE(p->active());
    EXPECT_NEAR(HeadHeight(p), kStandingHead, 0.15f);
  }
  const char* env = std::getenv("CHARACTERS_SHOT");
  std::string file = env ? env : (std::filesystem::temp_directory_path() / "characters_crowd.png").string();
  ASSERT_TRUE(RenderSystem::SaveScreenshotNow(file));
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace game::test
