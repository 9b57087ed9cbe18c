/*
 * Exercises the HUD's panels mostly by calling Button::Press and reading what changed: time scale,
 * marks, scene objects, event listeners and grid contents. Time scale and several of the events
 * are static, so they are shared between tests, and the tests reset or leave them where they can.
 * The last test uses real taps on catalogue items.
 */
#include <gtest/gtest.h>

#include <string>

#include "editing/confirm_panel.h"
#include "editing/drag_n_drop_object.h"
#include "editing/items_panel_button.h"
#include "editing/top_left_panel.h"
#include "editing/top_right_panel.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/time.h"
#include "platform/render/sprite.h"
#include "tests/editing/hud_fixture.h"
#include "vehicles/build_mode.h"

namespace game::test {
namespace {

class HudPanelsTest : public HudTest {
 protected:
  TopLeftPanel* top() const { return hud.topLeftPanel; }
  // Hides the fixture's pointer Press inside this class and presses the button directly, so
  // nothing lying over it matters. The inherited Tap still goes through pointer input.
  void Press(const Ref<Button>& b) {
    ASSERT_TRUE(b);
    b->Press();
    Frames(1);
  }
  static bool Shown(const Ref<Image>& img) { return img && img->gameObject()->activeSelf(); }
};

TEST_F(HudPanelsTest, PauseAndSlowMotionSetTheTimeScale) {
  // Each case is a string of presses played from normal speed. "psp" goes 0, 0.3, 0: each mode
  // replaces the other, and only the last one's mark stays. "spp" goes 0.3, 0, 1: leaving pause
  // returns to normal speed, not to the slow motion that came before it.
  struct Case {
    std::string presses;  // p = pause, s = slow motion
    float timeScale;
    bool pauseMark, slowMark;
  } cases[] = {
      {"p", 0, true, false},     {"pp", 1, false, false}, {"s", 0.3f, false, true}, {"ss", 1, false, false},
      {"ps", 0.3f, false, true}, {"psp", 0, true, false}, {"spp", 1, false, false},
  };
  for (const Case& c : cases) {
    for (char k : c.presses) Press(k == 'p' ? top()->pauseButton : top()->timeScale);
    EXPECT_FLOAT_EQ(Time::timeScale, c.timeScale) << c.presses;
    EXPECT_EQ(Shown(top()->pauseButtonSelectedImage), c.pauseMark) << c.presses;
    EXPECT_EQ(Shown(top()->timeScaleSelectedImage), c.slowMark) << c.presses;
    // Brings the scale back to 1 whatever the case left behind, so the next string starts from
    // normal speed.
    top()->PauseNew(false);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
  }
}

TEST_F(HudPanelsTest, PauseEventsComeFromThePauseButtonOnly) {
  int enabled = 0, disabled = 0;
  EventToken a = TopLeftPanel::OnPauseEnable.Add([&] { ++enabled; });
  EventToken b = TopLeftPanel::OnPauseDisable.Add([&] { ++disabled; });
  Press(top()->pauseButton);
  Press(top()->pauseButton);
  // Changes the flag and the scale just as the button does but raises neither event, so both
  // counters must still read 1 at the end.
  top()->PauseNew(true);
  EXPECT_TRUE(top()->paused);
  EXPECT_FLOAT_EQ(Time::timeScale, 0);
  top()->PauseNew(false);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(disabled, 1);
  // The events are static and the listeners capture local counters, so they must be removed before
  // the test returns.
  TopLeftPanel::OnPauseEnable.Remove(a);
  TopLeftPanel::OnPauseDisable.Remove(b);
}

TEST_F(HudPanelsTest, PauseIsRefusedInBuildModeButSlowMotionWorks) {
  auto* mode = (new GameObject("BuildMode"))->AddComponent<BuildMode>();
  Frames(1);
  mode->SetBuildModeEnabled(true);  // the catalogue's build-vehicle menu opens and pauses
  // Read after build mode is on, because opening its menu has already changed these values. The
  // refused press is judged by nothing having changed, not by a fixed number.
  const float scale = Time::timeScale;
  const bool paused = top()->paused;
  Press(top()->pauseButton);
  EXPECT_FLOAT_EQ(Time::timeScale, scale);
  EXPECT_EQ(top()->paused, paused);
  Press(top()->timeScale);
  EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
}

TEST_F(HudPanelsTest, ClearAllGoesThroughItsQuestion) {
  // Held as Refs so that the test can see whether the objects were destroyed after each answer.
  Ref<GameObject> a = Prop("a", {0, 0})->gameObject();
  Ref<GameObject> b = Prop("b", {2, 0})->gameObject();
  GameObject* question = hud.clearPanel->gameObject();
  EXPECT_FALSE(question->activeSelf());

  Press(top()->clearButton);
  EXPECT_TRUE(question->activeSelf());
  Press(hud.clearPanel->closeButton);  // "No"
  EXPECT_FALSE(question->activeSelf());
  EXPECT_TRUE(a && b);
  EXPECT_EQ(registry->addedObjects.size(), 2u);

  // Hiding dropped the confirm listener; opening again joins it again.
  Press(top()->clearButton);
  Press(hud.clearPanel->deleteButton);  // "Yes"
  Frames(1);
  EXPECT_FALSE(question->activeSelf());
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(registry->addedObjects.empty());
}

TEST_F(HudPanelsTest, PreviewShowsTheSentSpriteAndGoesTransparentWithoutOne) {
  TopRightPanel* panel = TopRightPanel::Current();
  ASSERT_EQ(panel, hud.topRightPanel);
  auto sprite = Resources::Load<Sprite>("Sprites/Icons/Crate");
  ASSERT_NE(sprite, nullptr);
  TopRightPanel::setSprite.Invoke(sprite);
  EXPECT_EQ(panel->previewItemImage->sprite, sprite);
  EXPECT_FLOAT_EQ(panel->previewItemImage->color.a, 1);
  TopRightPanel::setSprite.Invoke(nullptr);
  EXPECT_FLOAT_EQ(panel->previewItemImage->color.a, 0);
}

TEST_F(HudPanelsTest, TheTopRightPanelLeavesEveryEventItJoined) {
  // Other listeners share these two events, so the test expects one fewer, not zero. The sprite
  // events are heard by this panel alone and must drop to zero; the check that one had listeners
  // beforehand gives that zero its meaning.
  size_t selectedListeners = registry->OnSelectedObjectChanged.Count();
  size_t buildListeners = BuildMode::OnBuildModeChanged.Count();
  ASSERT_GT(TopRightPanel::setSprite.Count(), 0u);
  DestroyImmediate(hud.topRightPanel->gameObject());
  EXPECT_EQ(TopRightPanel::Current(), nullptr);
  EXPECT_EQ(TopRightPanel::setSprite.Count(), 0u);
  EXPECT_EQ(TopRightPanel::setVehicleSprite.Count(), 0u);
  EXPECT_EQ(BuildMode::OnBuildModeChanged.Count(), buildListeners - 1);
  EXPECT_EQ(registry->OnSelectedObjectChanged.Count(), selectedListeners - 1);
}

TEST_F(HudPanelsTest, ThePanelOutlivingTheRegistryLeavesSafely) {
  // The reverse of the usual order: the registry is gone before the panel leaves the registry's
  // event, so the panel must cope with a dead reference.
  DestroyImmediate(registry->gameObject());
  DestroyImmediate(hud.topRightPanel->gameObject());
  EXPECT_EQ(TopRightPanel::setSprite.Count(), 0u);
}

TEST_F(HudPanelsTest, TabsRefillTheGridsWithCopiesOfTheirItems) {
  LeftPanel* panel = hud.leftPanel;
  ItemsPanelButton* props = panel->characterButton.Get();
  ASSERT_NE(props, nullptr);
  ASSERT_GE(panel->_panelButtons.size(), 2u);
  size_t small = 0, big = 0;
  // The expected counts come from the tab's own list, each item going to the big or the small grid
  // by its flag, so a changed catalogue does not break the test.
  for (auto& b : props->buttonsList) (b->isBigButton ? big : small)++;
  auto count = [](const Ref<GameObject>& grid) { return grid->transform()->childCount(); };
  EXPECT_EQ(count(panel->smallGridItems), static_cast<int>(small));
  EXPECT_EQ(count(panel->bigGridItems), static_cast<int>(big));
  EXPECT_TRUE(props->IsActive());

  ItemsPanelButton* empty = panel->_panelButtons.back().Get();
  // The test relies on the last tab having no items; this stops it with a clear cause if the
  // catalogue ever fills that tab.
  ASSERT_TRUE(empty->buttonsList.empty());
  empty->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_EQ(count(panel->smallGridItems), 0);
  EXPECT_EQ(count(panel->bigGridItems), 0);
  EXPECT_TRUE(empty->IsActive());
  EXPECT_FALSE(props->IsActive());
  EXPECT_EQ(panel->CurrentSelected.Get(), empty);

  // Pressed twice on purpose: a refill that did not clear the grid first would leave twice the
  // number of small items.
  props->GetComponent<Button>()->Press();
  props->GetComponent<Button>()->Press();
  Frames(1);
  EXPECT_EQ(count(panel->smallGridItems), static_cast<int>(small));
  EXPECT_EQ(panel->CurrentCategory.Get(), props);
}

TEST_F(HudPanelsTest, PressingAnItemSelectsItAloneAndTitlesTheGrid) {
  DragNDropButton* first = SmallItem(0);
  DragNDropButton* second = SmallItem(1);
  ASSERT_TRUE(first && second);
  int clicks = 0;
  hud.uiManager->OnButtonClicked.Add([&](GameObject*) { ++clicks; });
  // Two real taps in a row. The second must take the selection from the first and leave its own
  // name as the title, while both are counted as clicks.
  Tap(CentreOf(first));
  Tap(CentreOf(second));
  EXPECT_FALSE(first->selectedImage->gameObject()->activeSelf());
  EXPECT_TRUE(second->selectedImage->gameObject()->activeSelf());
  Text* title = hud.leftPanel->characterButton->gridTitle.Get();
  EXPECT_EQ(title->text, second->objectPreview->LocalizedString.value());
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace game::test
