// MenuControllerBuildVehicle: the controller of the build-vehicle menu, reached through obj. Shows one
// notice at a time.
#pragma once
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

  // Shows text for 3 s unless an earlier notice of the menu still exists.
  void ShowNotification(const std::string& text);
  // The notice that is up, or nullptr.
  GameObject* Popup() const { return popup.Get(); }

  void Awake() override;
  void OnDestroy() override;

  template <class V>
  void Visit(V& v) {
    v("notification", notification);
    v("parentNotification", parentNotification);
  }

 private:
  static inline Ref<MenuControllerBuildVehicle> obj_;
  static inline const bool staticsReset_ = ResetOnEngineReset(obj_);
  Ref<GameObject> popup;
};

}  // namespace game
