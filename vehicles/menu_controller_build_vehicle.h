// MenuControllerBuildVehicle: the controller of the build-vehicle menu, reached through obj. Shows one
// notice at a time.
#pragma once
#include <functional>
#include <string>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"

namespace game {

class MenuControllerBuildVehicle : public Behaviour {
 public:
  // The menu of the scene, or nullptr.
  static MenuControllerBuildVehicle* obj() { return obj_.Get(); }

  // Template of a notice object (carries a NotificationPopUp) and where notices are created.
  Ref<GameObject> notification;
  Ref<Transform> parentNotification;
  // Set while the menu holds the game in building.
  bool isMenuBuildVehicle = false;
  // Pauses (true) or resumes (false) the game with the pause button's marks; filled in by the HUD.
  std::function<void(bool)> pauseNew;
  static constexpr const char* kEnterText = "Pause in Gameplay for Enhanced Vehicle Creation";

  // Shows text for 3 s unless an earlier notice of the menu still exists.
  void ShowNotification(const std::string& text);
  // The notice that is up, or nullptr.
  GameObject* Popup() const { return popup.Get(); }

  void Awake() override;
  // Opened: the notice, and the game paused while the menu is up.
  void OnEnable() override;
  // Closed: the game resumes unless build mode holds it.
  void OnDisable() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("notification", notification);
    v("parentNotification", parentNotification);
  }

 private:
  static inline Ref<MenuControllerBuildVehicle> obj_;
  static inline const bool staticsReset_ = ResetOnEngineReset(obj_);
  Ref<GameObject> popup;
};

}  // namespace game
