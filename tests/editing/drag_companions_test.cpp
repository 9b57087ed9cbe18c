#include "editing/magnifying_glass.h"
#include "editing/pause_menu.h"
#include "editing/rotate_object_when_freezed.h"
#include "editing/sandbox_editing.h"
#include "editing/sandbox_hud.h"
#include "editing/trigger_check_empty_space.h"
#include "foundation/settings/settings_keys.h"
#include "platform/render/sprite_renderer.h"
#include "tests/editing/editing_fixture.h"

namespace game::test {
namespace {

using DragCompanionsTest = EditingTest;

TEST_F(DragCompanionsTest, EmptySpaceTriggerReportsOverlapsUntilTheyLeave) {
  auto* zone = (new GameObject("zone"))->AddComponent<TriggerCheckEmptySpace>();
  zone->Init({2, 1, 1});
  EXPECT_FLOAT_EQ(zone->transform()->localScale().x, 2);
  Frames(2);
  EXPECT_FALSE(zone->IsColliding());

  SelectableItem* crate = Prop("crate", {0.5f, 0});
  crate->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Frames(2);
  EXPECT_TRUE(zone->IsColliding());
  EXPECT_EQ(zone->colliders.size(), 1u);

  crate->GetComponent<Rigidbody2D>()->SetPosition({10, 0});
  Frames(2);
  EXPECT_FALSE(zone->IsColliding());
}

struct MagnifierCase {
  const char* name;
  float setting;
  float scale;  // of the magnifier, for a component scale of 1
};

class Magnifier : public EditingTest, public ::testing::WithParamInterface<MagnifierCase> {};

TEST_P(Magnifier, ShowsAfterHoldingForTheTimerAtTheSettingsSize) {
  if (GetParam().setting >= 0) SaveStore::Save(SettingsKeys::MagnifyingGlass, GetParam().setting);
  DragCustom* dragger = AddDragger();
  Prop("crate", {0, 0})->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  auto* lens = new GameObject("lens");
  lens->SetActive(false);
  auto* holder = new GameObject("magnifier");
  holder->SetActive(false);
  auto* glass = holder->AddComponent<MagnifyingGlass>();
  glass->dragCustom = dragger;
  glass->magnifyingGlass = lens;
  glass->cam = camera;
  glass->timer = 0.2f;
  holder->SetActive(true);
  EXPECT_FLOAT_EQ(lens->transform()->localScale().x, GetParam().scale);

  Press(ScreenOf({0, 0}));
  Frames(5);
  EXPECT_FALSE(lens->activeSelf());
  Frames(10);
  EXPECT_TRUE(lens->activeSelf());
  EXPECT_NEAR(lens->transform()->position().x, 0, 0.05f);
  EXPECT_FLOAT_EQ(lens->transform()->position().z, -4);
  Release(ScreenOf({0, 0}));
  Frames(1);
  EXPECT_FALSE(lens->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Settings, Magnifier,
                         ::testing::Values(MagnifierCase{"Unset", -1, 0}, MagnifierCase{"Off", 0, 0},
                                           MagnifierCase{"Large", 2, 2.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sandbox's drag controller comes with its magnifier, the frozen-body straightening and the aiming
// read-out; the magnifier follows the setting as the settings menu changes it.
TEST_F(DragCompanionsTest, SandboxCameraCarriesTheCompanionsAndTheMagnifierFollowsTheSetting) {
  RegisterRenderResourceLoaders();
  BuildSandboxEditing(camera);
  BuildSandboxHud();
  Frames(1);
  auto* dragger = camera->GetComponent<DragCustom>();
  auto* glass = camera->GetComponent<MagnifyingGlass>();
  auto* straighten = camera->GetComponent<RotateObjectWhenFreezed>();
  ASSERT_TRUE(dragger && glass && straighten);
  EXPECT_EQ(glass->dragCustom.Get(), dragger);
  EXPECT_EQ(straighten->dragCustom.Get(), dragger);
  ASSERT_TRUE(glass->magnifyingGlass);
  EXPECT_TRUE(glass->magnifyingGlass->GetComponent<SpriteRenderer>()->sprite);
  ASSERT_TRUE(dragger->distanceSlider);
  EXPECT_FALSE(dragger->distanceSlider->gameObject()->activeSelf());

  EXPECT_FLOAT_EQ(glass->magnifyingGlass->transform()->localScale().x, 0);
  SaveStore::Save(SettingsKeys::MagnifyingGlass, 1.f);
  PauseMenu::MagnifyingGlassChanged.Invoke();
  EXPECT_TRUE(glass->showMagnifying);
  EXPECT_FLOAT_EQ(glass->magnifyingGlass->transform()->localScale().x, 1.2f);
  SaveStore::Save(SettingsKeys::MagnifyingGlass, 0.f);
  PauseMenu::MagnifyingGlassChanged.Invoke();
  EXPECT_FALSE(glass->showMagnifying);
  EXPECT_FLOAT_EQ(glass->magnifyingGlass->transform()->localScale().x, 0);
}

}  // namespace
}  // namespace game::test
