// A picture of poured liquids in the sandbox's world: water standing between two stacks of crates, a heap of
// lava with its flames and a strip of ruberoid set on the ground.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "editing/camera_panning.h"
#include "editing/sandbox_world.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "tests/weapons/liquids_fixture.h"

namespace game::test {
namespace {

// The world runs without drawing; the renderer starts for the one picture at the end.
class LiquidsScreenshot : public LiquidsTest {
 protected:
  void TearDown() override {
    LiquidsTest::TearDown();
    RenderDevice::Shutdown();
  }
  // Holds the pourer's finger for the frames, moving it from one world point to another.
  void Pour(const char* tool, Vec2 from, Vec2 to, int frames) {
    DropSpawner* pourer = Pourer(tool);
    PressAt(from);
    for (int i = 1; i <= frames; ++i) {
      MoveAt(from + (to - from) * (float(i) / frames));
      Frames(1);
    }
    Input::PushMouseButton(0, false, ScreenOf(to));
    Frames(1);
    Destroy(pourer->gameObject());
  }
};

// The picture goes to LIQUIDS_SHOT or /tmp.
TEST_F(LiquidsScreenshot, WaterLavaAndRuberoidPouredOnTheGround) {
  Destroy(camera->gameObject());
  camera = BuildSandboxWorld();
  Destroy(camera->GetComponent<CameraPanning>());  // the effects panel holds the view still while pouring
  ground->transform()->SetPosition({0, -2.5f});    // along the top of the map's ground
  // Two stacks of crates hold the water in a basin.
  for (float x : {-6.5f, -1.5f})
    for (float y : {-1.5f, -0.5f}) Instantiate(Templates::Load("Items/Crate"), Vec3{x, y, 0}, 0);
  Frames(1);
  Pour("RuberoidDropSpawner", {-0.5f, -2.1f}, {5.5f, -2.1f}, 100);
  Pour("WaterDropSpawner", {-4.4f, 1.5f}, {-3.6f, 1.5f}, 250);
  Pour("LavaDropSpawner", {2.5f, 1.5f}, {3.2f, 1.5f}, 75);
  Frames(150);
  EXPECT_GT(Active(pool->ruberoid), 40);  // set on the map's ground
  EXPECT_GT(pool->activeWater.size(), 40u);
  EXPECT_GT(pool->activeLava.size(), 30u);

  SDL_InitSubSystem(SDL_INIT_VIDEO);
  ASSERT_TRUE(RenderDevice::Init(nullptr, 960, 540));
  const char* env = std::getenv("LIQUIDS_SHOT");
  std::string file = env ? std::string(env) : (std::filesystem::temp_directory_path() / "liquids.png").string();
  ASSERT_TRUE(RenderSystem::SaveScreenshotNow(file));
}

}  // namespace
}  // namespace game::test
