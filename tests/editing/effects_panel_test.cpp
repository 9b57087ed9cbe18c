// The effects row of the top-right panel: selecting, deselecting and switching effect buttons, and the
// tools that world presses create through the selected button, with real input and a stepped world.
#include "editing/selectable_effect_spawn.h"
#include "editing/selected_scene_object.h"
#include "editing/top_right_panel.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/editing/editing_fixture.h"

namespace game::test {
namespace {

// Drives two effect buttons that share one tool template: clicks go straight to OnClick, world
// presses go through the input queue and a stepped frame. Selection is read in two places that
// must agree, the button's own flag with its highlight and the shared holder's Selected. A pointer
// press then creates a tool through the selected button, which the button holds as its current one
// until the release. Setup wires each reference before the first frame runs, so no button starts
// half connected.
class EffectsPanelTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    dragger = AddDragger();  // as in the sandbox: the drag controller wakes before the panel
    panel = (new GameObject("TopRightPanel"))->AddComponent<TopRightPanel>();
    holder = (new GameObject("SelectedSceneObject"))->AddComponent<SelectedSceneObject>();
    name = (new GameObject("EffectName"))->AddComponent<Text>();
    auto* templ = new GameObject("tool");
    templ->AddComponent<Weapon>();
    // The template goes inactive before any frame is stepped, so only the tools made from it take
    // part in the world. Both buttons are given this one template.
    templ->SetActive(false);
    tool = templ;
    first = Button("effect_blast");
    second = Button("effect_water");
    Frames(1);
  }
  // The key doubles as the object's name and as the localisation key, so "effect_blast" is
  // expected to show "Blast" in the shared name text. The button is also put in the panel's list,
  // as the panel holds its effect buttons there.
  SelectableEffectSpawn* Button(const char* key) {
    auto* g = new GameObject(key);
    auto* highlight = new GameObject("Selected");
    highlight->transform()->SetParent(g->transform(), false);
    highlight->SetActive(false);
    auto* picture = new GameObject("Icon");
    picture->transform()->SetParent(g->transform(), false);
    auto* spawn = g->AddComponent<SelectableEffectSpawn>();
    spawn->selectedImage = highlight->AddComponent<Image>();
    spawn->SetSpriteReference(picture->AddComponent<Image>());
    spawn->selectedSceneObject = holder;
    spawn->topRightPanel = panel;
    spawn->dragCustom = dragger;
    spawn->sceneObjectsContainer = registry;
    spawn->previewTextComponent = name;
    spawn->itemLocalizationKey = key;
    spawn->effectToSpawn = tool;
    panel->selectableEffectSpawns.emplace_back(g);
    return spawn;
  }
  // True only when the flag and the highlight agree. A false result therefore shows that at least
  // one of them is off, not both, which is why the switching test checks the two separately for
  // the first button.
  static bool Selected(const SelectableEffectSpawn* s) {
    return s->_selected && s->selectedImage->gameObject()->activeSelf();
  }
  // Gives the held tool's object, or null when the button holds none, so tests can compare it
  // directly without touching an empty reference.
  GameObject* Current(const SelectableEffectSpawn* s) const {
    return s->_current ? s->_current->gameObject() : nullptr;
  }

  DragCustom* dragger = nullptr;
  TopRightPanel* panel = nullptr;
  SelectedSceneObject* holder = nullptr;
  Text* name = nullptr;
  Ref<GameObject> tool;
  SelectableEffectSpawn* first = nullptr;
  SelectableEffectSpawn* second = nullptr;
};

TEST_F(EffectsPanelTest, AClickSelectsAnotherSwitchesAndASecondClickDeselects) {
  EXPECT_TRUE(first->isUnlocked);
  first->OnClick();
  EXPECT_TRUE(Selected(first));
  EXPECT_EQ(holder->Selected, first);
  EXPECT_EQ(name->text, "Blast");
  // Scaling the icon is a tween, so its end value can be read only after some frames; the flag,
  // the holder and the text are checked right after the click.
  Frames(15);
  EXPECT_NEAR(first->SpriteReference()->transform()->localScale().x, SelectableEffectSpawn::kHighlightScale, 0.01f);

  second->OnClick();
  EXPECT_TRUE(Selected(second));
  EXPECT_FALSE(first->_selected);
  EXPECT_FALSE(first->selectedImage->gameObject()->activeSelf());
  EXPECT_EQ(holder->Selected, second);
  EXPECT_EQ(name->text, "Water");
  Frames(15);
  EXPECT_NEAR(first->SpriteReference()->transform()->localScale().x, 1, 0.01f) << "the tween played back";

  second->OnClick();
  EXPECT_FALSE(Selected(second));
  EXPECT_EQ(holder->Selected, nullptr);
}

TEST_F(EffectsPanelTest, APressCreatesTheToolUnderThePointerAndTheReleaseLetsItGo) {
  first->OnClick();
  Press(ScreenOf({2, 1}));
  // Kept as a Ref, not a raw pointer, because the test later asks whether the object has been
  // destroyed, and a Ref turns false then.
  Ref<GameObject> made = Current(first);
  ASSERT_TRUE(made);
  EXPECT_NEAR(made->transform()->position().x, 2, 0.02f);
  EXPECT_NEAR(made->transform()->position().y, 1, 0.02f);
  EXPECT_FLOAT_EQ(made->transform()->position().z, SelectableEffectSpawn::kToolDepth);
  EXPECT_EQ(registry->actualSpecialEffect.Get(), made.Get());

  Release(ScreenOf({2, 1}));
  EXPECT_EQ(Current(first), nullptr);
  // Pressed at once after the release, while the first tool still waits for its removal, so two
  // tools exist side by side and must be different objects.
  Press(ScreenOf({-2, 1}));
  Ref<GameObject> next = Current(first);
  ASSERT_TRUE(next) << "a new press makes a new tool at once";
  EXPECT_NE(next.Get(), made.Get());
  // Release and Press step one frame each, so this check comes 97 frames after the release was
  // queued and the next one 107 frames after it. The first tool must go between the two, while the
  // held one has no countdown running.
  Frames(95);
  EXPECT_TRUE(made) << "kept for destroyTime after the release";
  Frames(10);
  EXPECT_FALSE(made);
  EXPECT_TRUE(next) << "still held";

  panel->DisableEffects();
  EXPECT_FALSE(first->_selected);
  EXPECT_EQ(holder->Selected, nullptr);
  // Long enough for the same delay to pass, since disabling lets the tool go as a release does and
  // does not remove it at once.
  Frames(105);
  EXPECT_FALSE(next) << "Disable lets the tool go";
}

// No tool comes while an object is dragged, with two fingers down or from a press on a panel.
TEST_F(EffectsPanelTest, NoToolWhileDraggingWithTwoFingersOrOverAPanel) {
  SelectableItem* crate = Prop("crate", {0, 0});
  Frames(1);
  first->OnClick();
  Press(ScreenOf({0, 0}));
  // Proves that the drag controller really took the crate; without this the missing tool could
  // have some other cause.
  EXPECT_EQ(dragger->obj(), crate->GetComponent<Rigidbody2D>()) << "the press grabbed the crate";
  EXPECT_EQ(Current(first), nullptr);
  Release(ScreenOf({0, 0}));

  // The second mouse button stands in for a second finger. It goes down a frame before the first
  // one, so two touches already count when the press that could make a tool arrives.
  Input::PushMouseButton(1, true, ScreenOf({3, 3}));
  Frames(1);
  Press(ScreenOf({3, 3}));
  EXPECT_GE(Input::touchCount(), 2);
  EXPECT_EQ(Current(first), nullptr);
  Input::PushMouseButton(1, false, ScreenOf({3, 3}));
  Release(ScreenOf({3, 3}));

  // A panel over the left edge of the screen.
  auto* canvasObject = new GameObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  auto* panelObject = new GameObject("Panel");
  panelObject->transform()->SetParent(canvasObject->transform(), false);
  auto* rect = panelObject->AddComponent<RectTransform>();
  // Anchored to the full height of the left edge with a width of 200, so the press at x 100 lands
  // halfway across it. The Image gives the raycaster something to hit.
  rect->SetAnchors({0, 0}, {0, 1});
  rect->SetPivot({0, 0.5f});
  rect->SetSizeDelta({200, 0});
  panelObject->AddComponent<Image>();
  Frames(1);
  Press({100, ScreenOf({0, 0}).y});
  EXPECT_EQ(Current(first), nullptr) << "a press on the panel";
  Release({100, ScreenOf({0, 0}).y});

  // The counter-check: the same point as in the two-finger case now makes a tool, so neither the
  // place nor a state left by the earlier presses was what held it back.
  Press(ScreenOf({3, 3}));
  EXPECT_NE(Current(first), nullptr) << "one finger on the empty world makes the tool";
}

}  // namespace
}  // namespace game::test
