/*
 * Keeps the build-mode switch and its on-screen notices. SetBuildMode sets the flag, raises the
 * event, mutes or restores the global listener and then shows a notice. The mode notice and the
 * cannot-pause notice have separate slots, so each replaces only its own kind. ShowNotice creates
 * both and, when the template has a toast, leaves removal to the toast's callback.
 */
#include "vehicles/build_mode.h"

#include "foundation/ui/notification_pop_up.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"

namespace game {

void BuildMode::SetBuildModeEnabled(bool value) {
  // Set before the event so that handlers asking BuildModeEnabled get the new value.
  buildModeEnabled_ = value;
  OnBuildModeChanged.Invoke();
}

GameObject* BuildMode::ShowNotice(const GameObject* templ, Transform* parent, const std::string& text) {
  if (!templ) {
    Log::Warning("BuildMode: no notice template");
    return nullptr;
  }
  GameObject* notice = Instantiate(templ, parent);
  // A replaced notice can be destroyed before its toast ends; the Ref then tests false and the
  // callback does nothing.
  Ref<GameObject> held = notice;
  auto* toast = notice->GetComponentInChildren<NotificationPopUp>(true);
  if (!toast) {
    Log::Warning("BuildMode: the notice template has no NotificationPopUp");
    Destroy(notice, kNoticeLinger);
    return notice;
  }
  toast->ShowNotificationNew(text, kNoticeSeconds, [held] {
    if (held) Destroy(held.Get(), kNoticeLinger);
  });
  return notice;
}

void BuildMode::SetBuildMode(bool value) {
  SetBuildModeEnabled(value);
  AudioListener::volume = value ? 0.f : 1.f;
  ShowNotification(value ? onMode.value() : offMode.value());
}

void BuildMode::ShowNotification(const std::string& text) {
  if (GameObject* old = popup.Get()) Destroy(old);
  popup = ShowNotice(notification.Get(), parentNotification.Get(), text);
}

void BuildMode::ShowCanStopPause(const std::string&) {
  if (GameObject* old = pause.Get()) Destroy(old);
  pause = ShowNotice(notification.Get(), parentNotification.Get(), cantPause.value());
}

void BuildMode::Awake() { Current = this; }

void BuildMode::OnDestroy() {
  // Leaving the scene while building must not leave the game silent.
  if (buildModeEnabled_) AudioListener::volume = 1;
  // A newer instance may have taken Current since, and it must stay.
  if (Current == this) Current = nullptr;
}

ENGINE_REGISTER_COMPONENT(BuildMode);

}  // namespace game
