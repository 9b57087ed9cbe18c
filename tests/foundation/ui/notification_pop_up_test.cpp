// The toast: slide timing in unscaled time, callbacks, the setting, the progress bar and queueing.
#include "foundation/ui/notification_pop_up.h"

#include <string>
#include <vector>

#include "editing/menu_widgets.h"
#include "foundation/settings/settings_keys.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_module.h"
#include "tests/platform/storage/data_folder_fixture.h"

namespace game::test {
namespace {

// Runs each toast with the game clock stopped, so a slide that used scaled time would never move
// and the position checks would fail. Tests step whole frames and read the panel height, the text
// and callback counts between steps.
class NotificationPopUpTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    UiModule::Install();
    // Toasts run while the game is paused.
    Time::timeScale = 0;
  }
  NotificationPopUp* Build(bool withProgress = true) {
    auto* canvasObject = new GameObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    NotificationPopUp* toast = MenuWidgets::BuildNotificationPopUp(canvasObject->transform());
    // Clearing the pointer along with destroying the bar gives the toast no progress bar at all,
    // the case it must also cope with.
    if (!withProgress) {
      Destroy(toast->notificationProgress->gameObject());
      toast->notificationProgress = nullptr;
    }
    Frames(1);
    return toast;
  }
  // Advances by seconds of unscaled time in 0.02 s frames.
  static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
  static float Y(NotificationPopUp* t) { return t->notificationPanel->anchoredPosition().y; }
  static std::string Shown(NotificationPopUp* t) { return t->notificationText->text; }
};

// A delay of -1 means no hold. The slide in takes 1 s and the slide out about 0.5 s, so the checks
// fall at 0.5 s (midway), 1.04 s (callback done) and 1.56 s (hidden again). The steps overshoot
// each end by a few frames so that the checks don't depend on the exact last frame.
TEST_F(NotificationPopUpTest, LoadingSlidesInForASecondRunsItsCallbackThenSlidesOutAtOnce) {
  NotificationPopUp* toast = Build();
  int calls = 0;
  toast->ShowNotification("Loading...", -1, [&] { ++calls; });
  EXPECT_FLOAT_EQ(Y(toast), NotificationPopUp::kHiddenY);
  EXPECT_EQ(Shown(toast), "Loading...");
  Seconds(0.5f);
  EXPECT_LT(Y(toast), NotificationPopUp::kHiddenY);
  EXPECT_GT(Y(toast), NotificationPopUp::kShownY);
  EXPECT_EQ(calls, 0);
  Seconds(0.54f);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(toast->notificationProgress->sizeDelta().x, NotificationPopUp::kProgressWidth, 1e-3f);
  EXPECT_FLOAT_EQ(toast->notificationProgress->sizeDelta().y, NotificationPopUp::kProgressHeight);
  Seconds(0.52f);
  EXPECT_FLOAT_EQ(Y(toast), NotificationPopUp::kHiddenY);
  EXPECT_FALSE(toast->IsShowing());
  // Still one: the slide out doesn't run the callback a second time.
  EXPECT_EQ(calls, 1);
}

TEST_F(NotificationPopUpTest, ItStaysShownForItsDelay) {
  NotificationPopUp* toast = Build(false);
  int calls = 0;
  toast->ShowNotification("Game saved", 2, [&] { ++calls; });
  Seconds(1.04f);
  EXPECT_FLOAT_EQ(Y(toast), NotificationPopUp::kShownY);
  EXPECT_EQ(calls, 1);
  // The hold lasts from 1 s to 3 s. This check falls at 2.94 s, just before it ends, and the last
  // one at 3.56 s, after the slide out.
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(Y(toast), NotificationPopUp::kShownY);
  Seconds(0.62f);
  EXPECT_FLOAT_EQ(Y(toast), NotificationPopUp::kHiddenY);
}

TEST_F(NotificationPopUpTest, TheProgressTweenStartsOnceAndTheToastObjectIsActivated) {
  NotificationPopUp* toast = Build();
  toast->gameObject()->SetActive(false);
  toast->ShowNotification("Saving...", 0, nullptr);
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  // Counted after the toast has started its tweens. If the bar's tween were started again on each
  // frame, the count would grow during the next 25 frames.
  int before = Tween::ActiveCount();
  Seconds(0.5f);
  EXPECT_LE(Tween::ActiveCount(), before);
  float half = toast->notificationProgress->sizeDelta().x;
  EXPECT_GT(half, 0);
  EXPECT_LT(half, NotificationPopUp::kProgressWidth);
}

// The second toast is requested from inside the first one's callback, while the first is still on
// screen, so it has to queue. The first holds until 1.5 s and is gone at 2 s; the second then
// arrives at 3 s, holds until 5 s and is gone by about 5.5 s.
TEST_F(NotificationPopUpTest, ALaterToastWaitsAndIsNeverHiddenByAnEarlierSlideOut) {
  NotificationPopUp* toast = Build();
  std::vector<std::string> order;
  toast->ShowNotification("saving", 0.5f, [&] {
    order.push_back("first");
    toast->ShowNotification("game saved", 2, [&] { order.push_back("second"); });
  });
  Seconds(1.04f);
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  EXPECT_EQ(Shown(toast), "saving");
  EXPECT_EQ(toast->QueuedCount(), 1u);
  Seconds(1.02f);  // the first slid out after its delay; the second starts sliding in
  EXPECT_EQ(Shown(toast), "game saved");
  Seconds(1.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_FLOAT_EQ(Y(toast), NotificationPopUp::kShownY);
  // Now at 4.58 s, well inside the second hold. A slide out left over from the first toast would
  // have moved the panel by now.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(Y(toast), NotificationPopUp::kShownY);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(Y(toast), NotificationPopUp::kHiddenY);
}

TEST_F(NotificationPopUpTest, TheObeyingVariantRunsItsCallbackAfterTheSlideOut) {
  NotificationPopUp* toast = Build();
  int calls = 0;
  toast->ShowNotificationNew("Pause in Gameplay for Enhanced Vehicle Creation", 1, [&] { ++calls; });
  Seconds(1.04f);
  EXPECT_FLOAT_EQ(Y(toast), NotificationPopUp::kShownNewY);
  EXPECT_EQ(calls, 0);
  // At 2.04 s the hold is over and the panel is leaving, yet the callback must wait for the slide
  // to end, which the check at 2.6 s confirms.
  Seconds(1.0f);
  EXPECT_EQ(calls, 0);
  Seconds(0.56f);
  EXPECT_FLOAT_EQ(Y(toast), NotificationPopUp::kHiddenNewY);
  EXPECT_EQ(calls, 1);
}

TEST_F(NotificationPopUpTest, WithToastsSwitchedOffOnlyTheObeyingVariantIsSilent) {
  SaveStore::Save(SettingsKeys::showNotificationPopUp, 0.f);
  NotificationPopUp* toast = Build();
  int calls = 0;
  toast->ShowNotificationNew("hidden", 1, [&] { ++calls; });
  // No frame has run since the call, so the callback fires at once and code waiting on it is not
  // held up by the setting.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(toast->gameObject()->activeSelf());
  EXPECT_FALSE(toast->IsShowing());

  toast->ShowNotification("Loading...", -1, [&] { ++calls; });
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  Seconds(1.04f);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace game::test
