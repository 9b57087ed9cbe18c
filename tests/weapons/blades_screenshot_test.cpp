// A picture of blades and holes: a combat knife lodged in a character between a holed sand wall and a
// holed paper target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/stabbing/physical_item.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/templates.h"
#include "tests/characters/ragdoll_fixture.h"
#include "weapons/knife.h"
#include "weapons/sprite_damage.h"
#include "weapons/test_destruction.h"

namespace game::test {
namespace {

// Stages one scene and saves it as a picture, checking on the way that the knife lodges and that
// the paper shows its damaged texture. The saved image is compared with nothing; the test only
// requires that it can be written. The renderer has to be up before the world is built and goes
// down after it.
class BladesScreenshot : public RagdollTest {
 protected:
  void SetUp() override {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    ASSERT_TRUE(RenderDevice::Init(nullptr, 960, 540));
    RenderSystem::Start();
    RagdollTest::SetUp();
  }
  void TearDown() override {
    RagdollTest::TearDown();
    RenderDevice::Shutdown();
  }
};

// The picture goes to BLADES_SHOT or /tmp.
TEST_F(BladesScreenshot, KnifeLodgedAndTargetHoled) {
  auto* camObject = new GameObject("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform()->SetPosition({0.5f, 1.2f, -10});
  Camera* cam = camObject->AddComponent<Camera>();
  // This is half the view's height. At 960 by 540 the half width is 3.2, so x runs from -2.7 to
  // 3.7 and both props are in view.
  cam->orthographicSize = 1.8f;
  cam->backgroundColor = Color::FromRGBA8(150, 200, 235);
  Player* p = Spawn();
  p->isImmortal = true;
  GameObject* paper =
      Instantiate(Templates::Load("Items/Props/PaperTarget"), Vec3{2, 0.8f, 0}, 0, registry->transform());
  GameObject* sand =
      Instantiate(Templates::Load("Items/Props/SandWall"), Vec3{-1.9f, 1.1f, 0}, 0, registry->transform());
  Seconds(1);
  auto* probe = new GameObject("probe");
  probe->transform()->SetPosition({-1.9f, 1.4f});
  probe->AddComponent<CircleCollider2D>()->SetRadius(0.12f);
  sand->GetComponent<TestDestruction>()->MakeAHole(probe->GetComponent<CircleCollider2D>());
  // Read after the settling second, so the level throw is aimed at where the chest is now.
  Vec3 chest = p->bodyHigh->transform()->position();
  GameObject* blade = Instantiate(Templates::Load("Items/Melee/CombatKnife"), Vec3{chest.x - 1.5f, chest.y, 0}, 0,
                                  registry->transform());
  blade->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  // The strength grows with the mass, so the speed of the throw does not depend on how heavy the
  // blade is.
  blade->GetComponent<Knife>()->ThrowKnife(blade->GetComponent<Rigidbody2D>()->mass() * 25, {1, 0});
  auto* target = paper->GetComponent<SpriteDamage>();
  target->SetPixels({60, 90});
  target->SetPixels({30, 40});
  Seconds(0.5f);
  EXPECT_EQ(blade->GetComponent<PhysicalItem>()->penetrations.size(), 1u);
  // The sprite must use the damage component's own texture, or the holes would not show in the
  // picture.
  EXPECT_EQ(paper->GetComponent<SpriteRenderer>()->sprite->texture, target->_texture);

  const char* env = std::getenv("BLADES_SHOT");
  std::string file = env ? std::string(env) : (std::filesystem::temp_directory_path() / "blades_holes.png").string();
  ASSERT_TRUE(RenderSystem::SaveScreenshotNow(file));
}

}  // namespace
}  // namespace game::test
