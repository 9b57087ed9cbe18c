/*
 * On iPad models Awake sets the scaler's match to 0, meaning width alone; "iPad13,4" passes the
 * case-sensitive prefix test, "iPhone14,5" does not.
 */
#include "editing/canvas_panel.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/services/device_info.h"
#include "platform/ui/canvas_scaler.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CanvasPanel);

bool CanvasPanel::IsTablet() { return DeviceInfo::Model().starts_with("iPad"); }

void CanvasPanel::Awake() {
  if (!IsTablet()) return;
  if (auto* scaler = GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = 0;
}

}  // namespace game
