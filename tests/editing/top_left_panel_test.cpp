// The top-left panel's pause in build mode and its warning while the vehicle-building menu is open.
#include "editing/top_left_panel.h"

#include <string>

#include "editing/menu_widgets.h"
#include "foundation/ui/notification_pop_up.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "tests/platform/storage/data_folder_fixture.h"
#include "vehicles/build_mode.h"
#include "vehicles/menu_controller_build_vehicle.h"

namespace game::test {
namespace {

// Checks when the top-left panel may stop time and which notices appear as it is used. The fixture
// builds a canvas, a hidden notice that serves as the template, and the panel; each test then adds
// the build mode or vehicle menu it needs and hands it the template and the parent. Notices are
// held through references that turn empty when their object is destroyed, which is how the tests
// see one replaced or expired.
class TopLeftPanelTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    UiModule::Install();
    auto* canvasObject = new GameObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    canvas = canvasObject->transform();
    NotificationPopUp* templ = MenuWidgets::BuildNotificationPopUp(canvasObject->transform());
    // The template stays inactive so that it is not itself a notice on screen; the ones that are
    // shown are separate objects under the same canvas.
    templ->gameObject()->SetActive(false);
    notice = templ->gameObject();
    panel = (new GameObject("TopLeftPanel"))->AddComponent<TopLeftPanel>();
    Frames(1);
  }
  static std::string TextOf(GameObject* shownNotice) {
    // A missing notice or text gives an empty string, so the comparison fails with a readable
    // message instead of a crash.
    auto* toast = shownNotice ? shownNotice->GetComponent<NotificationPopUp>() : nullptr;
    return toast && toast->notificationText ? toast->notificationText->text : "";
  }

  Transform* canvas = nullptr;
  Ref<GameObject> notice;
  TopLeftPanel* panel = nullptr;
};

TEST_F(TopLeftPanelTest, PauseInBuildModeIsRefusedWithTheCannotPauseNotice) {
  auto* mode = (new GameObject("BuildMode"))->AddComponent<BuildMode>();
  mode->notification = notice;
  mode->parentNotification = canvas;
  // Build mode has to be on before the pause, since that is what makes the panel refuse.
  mode->SetBuildModeEnabled(true);
  Frames(1);

  panel->Pause();
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(panel->paused);
  // Keeps hold of the first notice, so that its end can be seen after the second pause has put
  // another in its place.
  Ref<GameObject> first = mode->PauseNotice();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform()->parent(), canvas);
  EXPECT_EQ(TextOf(first.Get()), "Pause is unavailable in build mode");  // never the caller's text

  panel->Pause();  // the second notice replaces the first
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(mode->PauseNotice());

  mode->SetBuildModeEnabled(false);
  // The same call now stops time, which shows that build mode alone was holding it back.
  panel->Pause();
  EXPECT_FLOAT_EQ(Time::timeScale, 0);
}

TEST_F(TopLeftPanelTest, ACannotPauseNoticeGoesSoonAfterItHasSlidOut) {
  auto* mode = (new GameObject("BuildMode"))->AddComponent<BuildMode>();
  mode->notification = notice;
  mode->parentNotification = canvas;
  Frames(1);
  mode->ShowCanStopPause("Can't pause in build Mode");
  Ref<GameObject> shown = mode->PauseNotice();
  // At 0.02 s a frame this is 4 s, when the notice must still exist; after 300 frames, or 6 s, it
  // must be gone.
  Frames(200);  // slide in, 3 s up, slide out, then the short wait
  EXPECT_TRUE(shown);
  Frames(100);
  EXPECT_FALSE(shown);
}

TEST_F(TopLeftPanelTest, WithTheVehicleMenuOpenResumingWarnsOnceWhileTheNoticeIsUp) {
  auto* menu = (new GameObject("MenuBuildVehicle"))->AddComponent<MenuControllerBuildVehicle>();
  menu->notification = notice;
  menu->parentNotification = canvas;
  Frames(1);
  ASSERT_EQ(MenuControllerBuildVehicle::obj(), menu);
  menu->isMenuBuildVehicle = false;  // opening set it; the menu counts as closed from here

  panel->PauseNew(false);  // the menu is closed: no warning
  EXPECT_FALSE(menu->Popup());

  menu->isMenuBuildVehicle = true;
  panel->PauseNew(true);  // paused: no warning
  EXPECT_FALSE(menu->Popup());
  panel->PauseNew(false);
  Ref<GameObject> warning = menu->Popup();
  ASSERT_TRUE(warning);
  EXPECT_EQ(TextOf(warning.Get()), "Pausing Gameplay Will Make Vehicle Creation More Challenging");
  // A second resume while the warning is up must keep the same object. The child count below would
  // be 3 if another had been made.
  panel->PauseNew(false);
  EXPECT_EQ(menu->Popup(), warning.Get());
  EXPECT_EQ(canvas->childCount(), 2);  // the template and the one notice
}

TEST_F(TopLeftPanelTest, ANoticeWithoutATemplateIsLoggedAndNothingIsShown) {
  LogCapture log;
  // Neither template nor parent is set, so no notice can be made. The pause must still be refused,
  // and time keeps running at 1.
  auto* mode = (new GameObject("BuildMode"))->AddComponent<BuildMode>();
  mode->SetBuildModeEnabled(true);
  Frames(1);
  panel->Pause();
  EXPECT_FALSE(mode->PauseNotice());
  EXPECT_TRUE(log.Contains("notice template"));
  EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

}  // namespace
}  // namespace game::test
