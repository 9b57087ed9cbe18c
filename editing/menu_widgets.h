// Builders for the menus on top of the HUD's widgets: localised captions and the toast. Sizes and
// positions are canvas units at the 1920×1080 reference resolution.
#pragma once
#include <string>

#include "editing/hud_widgets.h"
#include "foundation/game_namespace.h"

namespace game {

class NotificationPopUp;

struct MenuWidgets {
  // A bold centred caption on a child filling r; filled from the localisation key when key is not empty.
  static Text* Caption(RectTransform* r, const std::string& text, float size, Color color = HudStyle::ink,
                       const std::string& key = "");
  // A flat picture stretched over r (no aspect kept), not a pointer target.
  static Image* Backdrop(RectTransform* r, const std::string& sprite, Color color = Color::white());
  // The toast: a dark rounded panel hidden above the top edge with a text and a progress bar, over
  // the whole canvas. Call it after the canvas's other content so that it draws on top.
  static NotificationPopUp* BuildNotificationPopUp(Component* canvas);
};

}  // namespace game
