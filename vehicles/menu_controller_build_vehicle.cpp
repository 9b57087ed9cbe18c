/*
 * Opening the menu shows its notice and pauses the game through pauseNew when that is filled in;
 * closing it leaves the game paused while build mode is enabled.
 */
#include "vehicles/menu_controller_build_vehicle.h"

#include "platform/serial/type_registry.h"
#include "vehicles/build_mode.h"

namespace game {

void MenuControllerBuildVehicle::ShowNotification(const std::string& text) {
  if (popup) return;
  popup = BuildMode::ShowNotice(notification.Get(), parentNotification.Get(), text);
}

void MenuControllerBuildVehicle::Awake() { obj_ = this; }

void MenuControllerBuildVehicle::OnEnable() {
  ShowNotification(kEnterText);
  isMenuBuildVehicle = true;
  if (pauseNew) pauseNew(true);
}

void MenuControllerBuildVehicle::OnDisable() {
  const bool building = BuildMode::Current && BuildMode::Current->BuildModeEnabled();
  isMenuBuildVehicle = building;
  if (!building && pauseNew) pauseNew(false);
}

void MenuControllerBuildVehicle::OnDestroy() {
  // A menu that is no longer the registered one leaves obj_ alone, so a newer menu stays
  // reachable.
  if (obj_.Get() == this) obj_ = {};
}

ENGINE_REGISTER_COMPONENT(MenuControllerBuildVehicle);

}  // namespace game
