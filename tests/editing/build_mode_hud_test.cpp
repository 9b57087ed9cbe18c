// The build-mode button of the HUD: it pauses and mutes while building, swaps its sprite, opens the
// catalogue's build-mode view with the build-vehicle menu, and each mode notice replaces the last.
#include "editing/build_mode_button.h"
#include "editing/menu_widgets.h"
#include "foundation/ui/notification_pop_up.h"
#include "editing/top_left_panel.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/editing/hud_fixture.h"
#include "vehicles/build_mode.h"
#include "vehicles/menu_controller_build_vehicle.h"

namespace game::test {
namespace {

// Adds a BuildMode and its notice template to the HUD from the base fixture, then works the button
// as a player would and counts the mode changes in changes.
class BuildModeHudTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    mode = (new GameObject("BuildMode"))->AddComponent<BuildMode>();
    NotificationPopUp* templ = MenuWidgets::BuildNotificationPopUp(hud.canvas);
    // The template is kept inactive because it serves as the model for the notices and should not
    // show up as one.
    templ->gameObject()->SetActive(false);
    mode->notification = templ->gameObject();
    mode->parentNotification = hud.canvas->transform();
    button = FindObjectOfType<BuildModeButton>();
    // The event is static and the handler holds this fixture, so each test removes the token at
    // its end.
    changed = BuildMode::OnBuildModeChanged.Add([this] { ++changes; });
    Frames(1);
  }
  // Gives an empty string when the notice, its toast or the text is null, so a failed check prints
  // a mismatch instead of crashing. The search covers inactive children too.
  static std::string TextOf(GameObject* notice) {
    auto* toast = notice ? notice->GetComponentInChildren<NotificationPopUp>(true) : nullptr;
    return toast && toast->notificationText ? toast->notificationText->text : "";
  }
  void Click() { button->GetComponent<Button>()->Press(); }

  BuildMode* mode = nullptr;
  BuildModeButton* button = nullptr;
  EventToken changed{};
  int changes = 0;
};

TEST_F(BuildModeHudTest, TheButtonBuildsInPauseAndSilenceAndSwitchesBack) {
  ASSERT_TRUE(button);
  ASSERT_TRUE(button->bg);
  EXPECT_EQ(button->bg->sprite, button->inactiveSprite);

  Click();
  EXPECT_TRUE(mode->BuildModeEnabled());
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(Time::timeScale, 0);
  EXPECT_FLOAT_EQ(AudioListener::volume, 0);
  EXPECT_EQ(button->bg->sprite, button->activeSprite);
  EXPECT_TRUE(hud.leftPanel->buildModeImage->gameObject()->activeInHierarchy());
  ASSERT_TRUE(MenuControllerBuildVehicle::obj());
  EXPECT_TRUE(MenuControllerBuildVehicle::obj()->isMenuBuildVehicle);
  // A Ref turns false when its object is destroyed, which lets the test see later that the second
  // notice replaced this one.
  Ref<GameObject> on = mode->Popup();
  EXPECT_EQ(TextOf(on.Get()), "Build mode on: drag parts together to build");

  // If the pause button toggled here, time would run again in the middle of building. The press
  // leaves the scale at 0 and raises a notice instead.
  hud.topLeftPanel->pauseButton->Press();  // refused while building
  EXPECT_FLOAT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(mode->PauseNotice());

  Click();
  Frames(1);
  EXPECT_FALSE(mode->BuildModeEnabled());
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  EXPECT_FLOAT_EQ(AudioListener::volume, 1);
  EXPECT_EQ(button->bg->sprite, button->inactiveSprite);
  EXPECT_FALSE(hud.leftPanel->buildModeImage->gameObject()->activeInHierarchy());
  EXPECT_FALSE(on);  // replaced at once
  EXPECT_EQ(TextOf(mode->Popup()), "Build mode off");
  BuildMode::OnBuildModeChanged.Remove(changed);
}

TEST_F(BuildModeHudTest, WithoutDeactivateTheButtonOnlySwitchesOn) {
  // With the flag off the second click must not toggle back, so the mode and the stopped time
  // outlast it.
  button->deactivate = false;
  Click();
  Click();
  EXPECT_TRUE(mode->BuildModeEnabled());
  EXPECT_FLOAT_EQ(Time::timeScale, 0);
  // Destroying the mode while it is on has to give the sound back, since the volume is global and
  // would otherwise stay muted in the next scene.
  Engine::DestroyImmediate(mode->gameObject());  // the scene goes while building
  EXPECT_FLOAT_EQ(AudioListener::volume, 1);
  BuildMode::OnBuildModeChanged.Remove(changed);
}

}  // namespace
}  // namespace game::test
