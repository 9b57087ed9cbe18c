// BuildMode: the build-mode service of the sandbox, reached through Current. Holds the switch and shows
// the mode's short notices.
#pragma once
#include <string>

#include "foundation/game_namespace.h"
#include "foundation/localization/localized_string.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace game {

class BuildMode : public Behaviour {
 public:
  static inline BuildMode* Current = nullptr;
  // Raised after build mode is switched on or off.
  static inline Event<> OnBuildModeChanged;
  static inline const bool staticsReset_ = ResetOnEngineReset(Current, OnBuildModeChanged);

  // Seconds a notice shows, and the wait after it has slid out before its object goes.
  static constexpr float kNoticeSeconds = 3;
  static constexpr float kNoticeLinger = 0.3f;

  // Template of a notice object (carries a NotificationPopUp) and where notices are created.
  Ref<GameObject> notification;
  Ref<Transform> parentNotification;
  // Marker object put on every connection point of a vehicle part.
  Ref<GameObject> prefabPoint;
  LocalizedString onMode{"build_mode_notification"};
  LocalizedString offMode{"build_mode_off"};
  LocalizedString cantPause{"pause_off_when_building"};

  bool BuildModeEnabled() const { return buildModeEnabled_; }
  // Switches build mode and raises OnBuildModeChanged.
  void SetBuildModeEnabled(bool value);
  // The player's switch: SetBuildModeEnabled, the listener muted while building, and the mode notice.
  void SetBuildMode(bool value);
  // Shows a mode notice, replacing the one that is up.
  void ShowNotification(const std::string& text);
  // The mode notice that is up, or nullptr.
  GameObject* Popup() const { return popup.Get(); }
  // Shows the cannot-pause notice (the text of cantPause; text is not shown), replacing the one up.
  void ShowCanStopPause(const std::string& text);
  // The cannot-pause notice that is up, or nullptr.
  GameObject* PauseNotice() const { return pause.Get(); }

  // Creates a notice from templ under parent and shows text for kNoticeSeconds through the toast
  // variant that obeys "showNotificationPopUp"; the notice destroys itself kNoticeLinger seconds after
  // it has slid out. Returns the notice, or nullptr without a template (logged).
  static GameObject* ShowNotice(const GameObject* templ, Transform* parent, const std::string& text);

  void Awake() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("notification", notification);
    v("parentNotification", parentNotification);
    v("prefabPoint", prefabPoint);
  }

 private:
  bool buildModeEnabled_ = false;
  Ref<GameObject> popup;
  Ref<GameObject> pause;
};

}  // namespace game
