/*
 * On iPad models Awake replaces the scaler's match with matchValue, where 0 follows width and 1
 * height; other devices keep their setting.
 */
#include "editing/canvas_panel_ipad.h"

#include "editing/canvas_panel.h"
#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/canvas_scaler.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CanvasPanelIpad);

void CanvasPanelIpad::Awake() {
  if (!CanvasPanel::IsTablet()) return;
  if (auto* scaler = GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = matchValue;
}

}  // namespace game
