// The sandbox HUD put together as the scene does: the modal panels take every touch inside their
// dim, whatever HUD element lies under them.
#include <gtest/gtest.h>

#include <vector>

#include "editing/action_bar_hud.h"
#include "editing/bottom_right_panel.h"
#include "editing/confirm_panel.h"
#include "editing/pause_menu.h"
#include "editing/settings_hud.h"
#include "editing/settings_language.h"
#include "editing/top_left_panel.h"
#include "foundation/localization/localization_system.h"
#include "platform/render/screen.h"
#include "platform/storage/preferences.h"
#include "tests/editing/hud_fixture.h"

namespace game::test {
namespace {

// Assembles the whole HUD, opens a modal panel and raycasts at the centre of each visible button
// outside the modals to see what would take the touch. The topmost hit must belong to the open
// panel. The settings test goes on with a real tap on a language flag, which changes global
// language state, so teardown puts that back.
class HudModalOrderTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The editing fixture's bare action bar is replaced by the fully built one. It goes
    // immediately, so the two never live side by side.
    DestroyImmediate(bar->gameObject());
    ActionBarHud built = BuildActionBarHud(hud.canvas, {.registry = registry, .catalogue = hud.leftPanel});
    settings = BuildSettingsHud(hud.canvas);
    built.bar->rightPanel = settings.quickSlots;
    // Comes after both builders have added their parts to the canvas; panels raised earlier could
    // end up beneath elements added later.
    RaiseModalPanels(hud.canvas);
    Frames(2);
  }
  void TearDown() override {
    // The language choice is saved and also held in static state, so it would outlast this test.
    // The saved key is deleted first, then the language is chosen again without it.
    Preferences::DeleteKey(LocalizationSystem::LanguageSave);
    LocalizationSystem::SetCurrentLanguage();
    HudTest::TearDown();
  }
  // The topmost user-interface object under a screen point.
  static GameObject* TopAt(Vec2 screen) {
    PointerEventData e;
    e.position = screen;
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(e, hits);
    // The hits come sorted from front to back, so the first one is the object that would receive
    // the touch.
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
  }
  // The HUD's buttons on screen outside the modal panels: the gear, the arrows and the rest.
  std::vector<Button*> HudButtons() const {
    std::vector<Button*> out;
    for (Button* b : hud.canvas->GetComponentsInChildren<Button>()) {
      Vec2 c = CentreOf(b);
      // Buttons centred off the screen are left out, as no touch can reach them and a raycast
      // there would prove nothing.
      bool onScreen = c.x > 0 && c.y > 0 && c.x < Screen::width() && c.y < Screen::height();
      if (onScreen && !b->GetComponentInParent<PauseMenu>() && !b->GetComponentInParent<ConfirmPanel>())
        out.push_back(b);
    }
    return out;
  }
  SettingsHud settings;
};

TEST_F(HudModalOrderTest, TheClearAllQuestionCoversEveryHudButton) {
  hud.topLeftPanel->OpenClearPanel();
  Frames(2);
  ASSERT_TRUE(hud.clearPanel->gameObject()->activeInHierarchy());
  std::vector<Button*> buttons = HudButtons();
  // Without this an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(buttons.empty());
  for (Button* b : buttons) {
    GameObject* top = TopAt(CentreOf(b));
    ASSERT_NE(top, nullptr) << b->gameObject()->name;
    EXPECT_TRUE(top->transform()->IsChildOf(hud.clearPanel->transform())) << b->gameObject()->name << " is on top";
  }
}

TEST_F(HudModalOrderTest, TheSettingsMenuCoversTheGearAndEveryFlagCanBeTapped) {
  Tap(CentreOf(settings.settingsButton));
  Frames(60);
  PauseMenu* menu = settings.pauseMenu;
  ASSERT_TRUE(menu->gameObject()->activeInHierarchy());
  for (Button* b : HudButtons()) {
    GameObject* top = TopAt(CentreOf(b));
    ASSERT_NE(top, nullptr) << b->gameObject()->name;
    EXPECT_TRUE(top->transform()->IsChildOf(menu->transform())) << b->gameObject()->name << " is on top";
  }

  menu->LanguageControl();
  Frames(60);
  for (LanguageSelectButton* flag : menu->GetComponentsInChildren<LanguageSelectButton>()) {
    // Stricter than the check above: the flag itself must be on top, since another part of the
    // menu lying over it would also swallow the tap.
    EXPECT_EQ(TopAt(CentreOf(flag)), flag->gameObject()) << flag->gameObject()->name;
  }
  LanguageSelectButton* arabic = nullptr;
  for (LanguageSelectButton* flag : menu->GetComponentsInChildren<LanguageSelectButton>())
    if (flag->language == LocalizationSystem::Language::Arabic) arabic = flag;
  ASSERT_NE(arabic, nullptr);
  Tap(CentreOf(arabic));
  Frames(2);
  EXPECT_EQ(LocalizationSystem::LanguageDefault, LocalizationSystem::Language::Arabic);
}

}  // namespace
}  // namespace game::test
