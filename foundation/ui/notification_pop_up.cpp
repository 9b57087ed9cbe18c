/*
 * Runs toasts one at a time. Each request joins a queue; ShowNext takes the front one and slides
 * the panel in, and the tween callbacks lead through SlideOut to Finished, which starts the next.
 * showing_ is the gate: it is set when a slide-in starts and cleared in Finished, so a request
 * arriving in between waits. Both public variants share this path and differ in the afterHide
 * flag.
 */
#include "foundation/ui/notification_pop_up.h"

#include <algorithm>
#include <utility>

#include "foundation/settings/settings_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/tween_ui.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NotificationPopUp);

NotificationPopUp* NotificationPopUp::Find() { return FindObjectOfType<NotificationPopUp>(true); }

void NotificationPopUp::Awake() {
  // Any stored number other than exactly 1 switches off ShowNotificationNew; ShowNotification does
  // not consult the setting.
  canShowNotificationPopUp = SaveStore::Load(SettingsKeys::showNotificationPopUp) == 1.f;
}

void NotificationPopUp::OnDestroy() {
  // The panel's tween callbacks use this object, so the tweens must not outlive it.
  if (RectTransform* panel = notificationPanel.Get()) Tween::Kill(panel);
  if (RectTransform* bar = notificationProgress.Get()) Tween::Kill(bar);
}

void NotificationPopUp::ShowNotification(const std::string& text, float delay, Callback actionAfterShow) {
  gameObject()->SetActive(true);
  Enqueue({text, delay, std::move(actionAfterShow), false});
}

void NotificationPopUp::ShowNotificationNew(const std::string& text, float delay, Callback actionAfterShow) {
  if (!canShowNotificationPopUp) {
    gameObject()->SetActive(false);
    if (actionAfterShow) actionAfterShow();
    return;
  }
  gameObject()->SetActive(true);
  Enqueue({text, delay, std::move(actionAfterShow), true});
}

void NotificationPopUp::ShowProgress(float to, float duration) {
  RectTransform* bar = notificationProgress.Get();
  if (!bar || !bar->gameObject()->activeInHierarchy()) return;
  Tween::Size(bar, {to, bar->sizeDelta().y}, duration).SetUpdate(true);
}

void NotificationPopUp::Enqueue(Request r) {
  queue_.push_back(std::move(r));
  if (!showing_) ShowNext();
}

void NotificationPopUp::ShowNext() {
  if (queue_.empty()) return;
  RectTransform* panel = notificationPanel.Get();
  Request r = std::move(queue_.front());
  queue_.pop_front();
  if (!panel) {
    // Without art the toast still keeps its promise to the caller.
    Log::Warning("NotificationPopUp: no panel; running the toast's action at once");
    if (r.action) r.action();
    // Drains the queue: showing_ is still false here, and each call removes one request.
    ShowNext();
    return;
  }
  showing_ = true;
  // The obeying variant leaves the panel at 130 rather than 75, so the start position is set anew
  // for each toast.
  panel->SetAnchoredPosition({panel->anchoredPosition().x, kHiddenY});
  if (RectTransform* bar = notificationProgress.Get()) {
    // Emptied first, so that ShowProgress fills the bar from 0 to 350 while the panel slides in.
    bar->SetSizeDelta({0, kProgressHeight});
  }
  if (Text* t = notificationText.Get()) t->text = r.text;
  float shown = r.afterHide ? kShownNewY : kShownY;
  ShowProgress(kProgressWidth, kSlideInSeconds);
  // The request is moved into the callback, so its text and flag have to be read before this line.
  Tween::AnchorMoveY(panel, shown, kSlideInSeconds).SetUpdate(true).OnComplete([this, r = std::move(r)] {
    if (!r.afterHide && r.action) r.action();
    SlideOut(r);
  });
}

void NotificationPopUp::SlideOut(const Request& r) {
  RectTransform* panel = notificationPanel.Get();
  if (!panel) return Finished();
  float hidden = r.afterHide ? kHiddenNewY : kHiddenY;
  Callback after = r.afterHide ? r.action : Callback{};
  Tween::AnchorMoveY(panel, hidden, kSlideOutSeconds)
      .SetDelay(std::max(r.delay, 0.f))
      .SetUpdate(true)
      .OnComplete([this, after = std::move(after)] {
        // Runs while showing_ is still true, so a toast requested from inside the action is queued
        // and then started by Finished.
        if (after) after();
        Finished();
      });
}

void NotificationPopUp::Finished() {
  showing_ = false;
  ShowNext();
}

}  // namespace game
