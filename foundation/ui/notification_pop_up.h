// NotificationPopUp: the in-game toast, a panel that slides in from the top edge with a text and an
// optional progress bar. Toasts are queued: a toast asked for while another shows waits until that one
// has slid out, so an earlier slide-out never hides a later toast. All motion runs in unscaled time.
#pragma once
#include <deque>
#include <functional>
#include <string>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

class NotificationPopUp : public Behaviour {
 public:
  using Callback = std::function<void()>;

  // Anchored y of the panel: hidden above the screen, shown, and hidden again by the obeying variant.
  static constexpr float kHiddenY = 75;
  static constexpr float kShownY = -16;
  static constexpr float kShownNewY = -130;
  static constexpr float kHiddenNewY = 130;
  static constexpr float kSlideInSeconds = 1;
  static constexpr float kSlideOutSeconds = 0.5f;
  static constexpr float kProgressWidth = 350;
  static constexpr float kProgressHeight = 61;

  Ref<RectTransform> notificationPanel;
  Ref<Text> notificationText;
  // Optional: its width is the progress.
  Ref<RectTransform> notificationProgress;
  // Read when the toast wakes: the setting "showNotificationPopUp" equals 1.
  bool canShowNotificationPopUp = true;

  // The toast of the active scene, or nullptr.
  static NotificationPopUp* Find();

  // Shows text (activating the toast's object); runs actionAfterShow (may be empty) once the panel has
  // slid in, then slides out after delay unscaled seconds (at once when delay <= 0).
  void ShowNotification(const std::string& text, float delay, Callback actionAfterShow);
  // The variant that obeys the setting: runs actionAfterShow after the panel slid out again, or at once
  // (with the toast's object hidden) when toasts are switched off.
  void ShowNotificationNew(const std::string& text, float delay, Callback actionAfterShow);
  // Tweens the progress bar's width to `to` in duration unscaled seconds, when the bar exists and is active.
  void ShowProgress(float to, float duration);

  // A toast is on screen or sliding.
  bool IsShowing() const { return showing_; }
  size_t QueuedCount() const { return queue_.size(); }

  void Awake() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("notificationPanel", notificationPanel);
    v("notificationText", notificationText);
    v("notificationProgress", notificationProgress);
  }

 private:
  struct Request {
    std::string text;
    float delay = 0;
    Callback action;
    // The obeying variant: other positions, action after the slide-out.
    bool afterHide = false;
  };

  void Enqueue(Request r);
  void ShowNext();
  void SlideOut(const Request& r);
  void Finished();

  std::deque<Request> queue_;
  bool showing_ = false;
};

}  // namespace game
