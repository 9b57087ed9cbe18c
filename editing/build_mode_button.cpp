/*
 * Switches build mode from a button and keeps its sprite in step with the mode. The mode belongs
 * to BuildMode: Click changes it, and Refresh, bound to the static change event, copies it into
 * the sprite and isMenuBuildVehicle.
 */
#include "editing/build_mode_button.h"

#include "editing/top_left_panel.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/button.h"
#include "vehicles/build_mode.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuildModeButton);

namespace {
bool BuildModeOn() { return BuildMode::Current && BuildMode::Current->BuildModeEnabled(); }
}  // namespace

void BuildModeButton::Awake() {
  if (!topLeftPanel) topLeftPanel = FindObjectOfType<TopLeftPanel>(true);
}

void BuildModeButton::Start() {
  BuildMode::OnBuildModeChanged.Add(this, &BuildModeButton::Refresh);
  if (auto* button = GetComponent<Button>()) button->onClick.Add(this, &BuildModeButton::Click);
  // Shows the mode as it already is; the event reports only later changes.
  Refresh();
}

void BuildModeButton::OnDestroy() { BuildMode::OnBuildModeChanged.Remove(this, &BuildModeButton::Refresh); }

void BuildModeButton::Refresh() {
  const bool on = BuildModeOn();
  if (Image* image = bg.Get()) image->sprite = on ? activeSprite : inactiveSprite;
  isMenuBuildVehicle = on;
}

void BuildModeButton::Click() {
  BuildMode* mode = BuildMode::Current;
  if (!mode) return;
  const bool on = mode->BuildModeEnabled();
  if (on && !deactivate) return;
  isMenuBuildVehicle = !on;
  mode->SetBuildMode(!on);
  // Pauses last, once the mode has been switched.
  if (TopLeftPanel* panel = topLeftPanel.Get()) panel->PauseNew(isMenuBuildVehicle);
}

}  // namespace game
