// Builds the settings menu (its two pages of setting rows, the language panel
// with the flags, the menu buttons) with the gear button that shows it, and the
// quick-slot panel at the bottom right. Sizes and positions are canvas units at
// the 1920×1080 reference resolution.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace game {

class BottomRightPanel;
class PauseMenu;

struct SettingsHud {
  PauseMenu* pauseMenu = nullptr;
  Button* settingsButton = nullptr;
  BottomRightPanel* quickSlots = nullptr;
};

// The menu under canvas (initialised and hidden on return) and the gear button
// that shows it. Call it after the canvas's other panels so that the menu draws
// over them.
SettingsHud BuildPauseMenu(Component* canvas);
// The quick-slot panel at the bottom right of canvas; its gravity and lock
// buttons act on the actual object.
BottomRightPanel* BuildQuickSlotPanel(Component* canvas);
// Both: the sandbox's call (the quick slots first, so that the menu draws over
// them).
SettingsHud BuildSettingsHud(Component* canvas);

}  // namespace game
