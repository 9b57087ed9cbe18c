// The small screens: the error panel, the platform filter, the level buttons and the swipe-away popup.
#include <string>

#include "editing/error_panel.h"
#include "editing/level_selection.h"
#include "editing/platform_hide.h"
#include "editing/swipe_to_hide.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace game::test {
namespace {

// Checks four small components on the plain engine fixture, without building a menu. Where a
// component acts on waking, its object stays inactive until its fields are set; where it starts or
// slides, the test steps frames by hand. Log echo and scene registration are shared state, so the
// tests that touch them set them back or empty them before ending.
class SmallScreensTest : public EngineTest {};

TEST_F(SmallScreensTest, AnErrorFromAnywhereOpensTheErrorPanelAndWarningsDoNot) {
  Log::SetEcho(false);
  auto* host = new GameObject("ErrorPanel");
  auto* panel = new GameObject("Panel");
  panel->transform()->SetParent(host->transform());
  // Kept inactive until the panel is assigned, because waking is what hides it: the panel was
  // created active and must be off right after the host is shown.
  host->SetActive(false);
  auto* errors = host->AddComponent<ErrorPanel>();
  errors->errorPanel = panel;
  host->SetActive(true);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(host->dontDestroyOnLoad);

  Log::Warning("a warning");
  Log::Info("a line");
  EXPECT_FALSE(panel->activeSelf());
  Log::Error("an error");
  EXPECT_TRUE(panel->activeSelf());
  errors->Close();
  EXPECT_FALSE(panel->activeSelf());

  host->SetActive(false);  // no longer listening
  Log::Error("another error");
  EXPECT_FALSE(panel->activeSelf());
  Log::SetEcho(true);
}

TEST_F(SmallScreensTest, ThePlatformFilterHidesItsObjectUnlessMarkedAndroid) {
  for (bool android : {false, true}) {
    auto* g = new GameObject("Filtered");
    g->SetActive(false);
    g->AddComponent<PlatformHide>()->isAndroid = android;
    g->SetActive(true);
    EXPECT_EQ(g->activeSelf(), android);
  }
}

TEST_F(SmallScreensTest, LevelButtonsOpenTheSandboxByName) {
  SceneManager::Register(2, "Game", [] { new GameObject("SandboxMarker"); });
  auto* g = new GameObject("Levels");
  auto* button = (new GameObject("Level"))->AddComponent<Button>();
  g->AddComponent<LevelSelection>()->buttons = {button};
  // The component needs a frame to attach itself to its buttons before the click, and the scene
  // needs another after it.
  Frames(1);
  button->onClick.Invoke();
  Frames(1);
  EXPECT_NE(FindGameObject("SandboxMarker"), nullptr);
  SceneManager::Register(2, "Game", [] {});
}

TEST_F(SmallScreensTest, EndingASwipeSlidesThePopupUpAndHidesIt) {
  auto* popup = new GameObject("Popup");
  popup->transform()->SetPosition({0, 100, 0});
  auto* swipe = (new GameObject("Swipe"))->AddComponent<SwipeToHide>();
  swipe->popup = popup;
  PointerEventData e;
  swipe->OnEndDrag(e);
  Frames(3);  // 0.06 s of the 0.1 s slide
  EXPECT_GT(popup->transform()->position().y, 100);
  EXPECT_TRUE(popup->activeSelf());
  // Six frames make 0.12 s, just past the slide. The popup has then risen 200 units, from 100 to
  // 300, and is switched off at the end.
  Frames(3);
  EXPECT_FLOAT_EQ(popup->transform()->position().y, 300);
  EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
}  // namespace game::test
