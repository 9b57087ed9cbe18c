/*
 * Checks the helpers that work beside a drag: a trigger zone that records which colliders overlap
 * it, a magnifier that appears while the pointer is held, and the enlarged picture inside its
 * lens. The magnifier takes its size from a saved setting, so the tests store a value before
 * activating it or announce a change through the PauseMenu event. The picture test reads pixels
 * back from a texture and therefore has its own fixture, which starts a render device.
 */
#include <SDL.h>

#include "editing/magnifier_view.h"
#include "editing/magnifying_glass.h"
#include "editing/pause_menu.h"
#include "editing/rotate_object_when_freezed.h"
#include "editing/sandbox_editing.h"
#include "editing/sandbox_hud.h"
#include "editing/trigger_check_empty_space.h"
#include "foundation/settings/settings_keys.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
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
  // Without gravity the crate stays inside the zone, so the overlap can end only through the
  // SetPosition below.
  crate->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  Frames(2);
  EXPECT_TRUE(zone->IsColliding());
  EXPECT_EQ(zone->colliders.size(), 1u);

  crate->GetComponent<Rigidbody2D>()->SetPosition({10, 0});
  // Overlaps are found by the physics step, so the zone's answer is read after some frames and not
  // right after the move.
  Frames(2);
  EXPECT_FALSE(zone->IsColliding());
}

struct MagnifierCase {
  const char* name;
  // A negative value means that the test saves nothing, which covers the behaviour without a
  // stored setting.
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
  // The holder stays inactive while its fields are filled in, so the component wakes with its
  // dragger, lens and camera already set. Adding it to an active object would wake it with empty
  // references.
  holder->SetActive(false);
  auto* glass = holder->AddComponent<MagnifyingGlass>();
  glass->dragCustom = dragger;
  glass->magnifyingGlass = lens;
  glass->cam = camera;
  glass->timer = 0.2f;
  holder->SetActive(true);
  // No frame has passed since the activation, so the size must already be applied while the
  // component wakes.
  EXPECT_FLOAT_EQ(lens->transform()->localScale().x, GetParam().scale);

  Press(ScreenOf({0, 0}));
  // The hold time of 0.2 seconds has to fall between the two checks, after 5 and after 15 frames.
  // At sixty frames a second that is about 0.08 and 0.25 seconds.
  Frames(5);
  EXPECT_FALSE(lens->activeSelf());
  Frames(10);
  // This holds for the unset and off cases too: there the lens is activated as usual but has a
  // scale of zero, so nothing of it shows.
  EXPECT_TRUE(lens->activeSelf());
  EXPECT_NEAR(lens->transform()->position().x, 0, 0.05f);
  EXPECT_FLOAT_EQ(lens->transform()->position().z, -4);
  Release(ScreenOf({0, 0}));
  Frames(1);
  EXPECT_FALSE(lens->activeSelf());
}

// The scale is 1.2 times the setting: 2 gives 2.4 here, and 1 gives 1.2 in the sandbox test below.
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
  // The event carries no value, so listeners have to read the store; the save must come before the
  // Invoke.
  PauseMenu::MagnifyingGlassChanged.Invoke();
  EXPECT_TRUE(glass->showMagnifying);
  EXPECT_FLOAT_EQ(glass->magnifyingGlass->transform()->localScale().x, 1.2f);
  SaveStore::Save(SettingsKeys::MagnifyingGlass, 0.f);
  PauseMenu::MagnifyingGlassChanged.Invoke();
  EXPECT_FALSE(glass->showMagnifying);
  EXPECT_FLOAT_EQ(glass->magnifyingGlass->transform()->localScale().x, 0);
}

// A flat square sprite of one colour, side world units wide, on a layer.
SpriteRenderer* Square(const char* name, Color32 colour, float side, int layer, int order) {
  auto texture = std::make_shared<Texture2D>(4, 4);
  texture->SetPixels32(std::vector<Color32>(16, colour));
  texture->Apply();
  auto* object = new GameObject(name);
  object->layer = layer;
  auto* renderer = object->AddComponent<SpriteRenderer>();
  // The last argument is pixels per unit. For a side of 0.4 it is 4 / 0.4 = 10, and four pixels at
  // ten per unit are 0.4 units wide.
  renderer->sprite = Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4 / side);
  renderer->sortingOrder = order;
  return renderer;
}

// Editing with a headless software renderer, so cameras can draw into textures.
class MagnifierViewTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    ASSERT_TRUE(RenderDevice::Init(nullptr, 64, 48));
    RenderSystem::Start();
  }
  void TearDown() override {
    // The scene is torn down while the render device still exists, so objects that hold textures
    // can still let go of them.
    EditingTest::TearDown();
    RenderDevice::Shutdown();
  }
};

// The lens shows the world under it enlarged and cut round to the glass, without what lies on the
// lens's own layer.
TEST_F(MagnifierViewTest, ShowsTheWorldUnderTheLensEnlarged) {
  const int lensLayer = LayerMask::NameToLayer("TransparentFX");
  Square("red", {255, 0, 0, 255}, 0.4f, 0, 0);         // fills the middle half of the view at zoom 2
  // Two units wide and sorted on top, this square would cover the whole picture if its layer were
  // drawn. That gives the check for no blue in the middle its meaning.
  Square("blue", {0, 0, 255, 255}, 2, lensLayer, 10);  // on the lens's layer: not in its picture
  Square("green", {0, 255, 0, 255}, 0.1f, 0, 1)->transform()->SetPosition({0, 0.3f});  // above: top rows
  auto* lens = new GameObject("lens");
  lens->layer = lensLayer;
  auto* view = lens->AddComponent<MagnifierView>();
  Frames(2);
  auto* picture = lens->transform()->Find("MagnifierPicture")->gameObject()->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(picture && picture->sprite && picture->sprite->texture);
  std::vector<Color32> pixels = picture->sprite->texture->GetPixels32();
  const int n = view->resolution;
  ASSERT_EQ(pixels.size(), size_t(n) * n);
  auto at = [&](int x, int y) { return pixels[size_t(y) * n + x]; };
  // The view is 0.8 units wide, so the red square covers the picture from n/4 to 3n/4. The outside
  // sample at 7n/8 lies beyond it but still within the round glass, whereas the corner lies
  // outside the circle.
  Color32 middle = at(n / 2, n / 2), outside = at(n / 2 + n * 3 / 8, n / 2), corner = at(1, 1);
  EXPECT_EQ(middle.r, 255);
  EXPECT_EQ(middle.b, 0);
  EXPECT_EQ(middle.a, 255);
  EXPECT_NE(outside.r, 255) << "beyond the enlarged square the background shows";
  EXPECT_EQ(corner.a, 0) << "the picture is cut round";
  // The green square spans y from 0.25 to 0.35 in a view reaching 0.4 above the centre. Its middle
  // is at (0.4 + 0.3) / 0.8 = 7/8 of the height, counted from the bottom.
  EXPECT_EQ(at(n / 2, n * 7 / 8 - 1).g, 255) << "rows run bottom up, as in every texture";
}

}  // namespace
}  // namespace game::test
