// The user-interface demo: a panel with a title, a button that counts its presses, a slider and a toggle.
#pragma once

namespace game {

// Builds the demo canvas (and an event system) into the active scene; call after BuildRenderDemo.
void BuildUiDemo();

}  // namespace game
