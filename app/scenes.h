// The game's three scenes: 0 start-up, 1 main menu ("MainMenu"), 2 sandbox ("Game").
#pragma once

namespace game {
void RegisterScenes();
}
