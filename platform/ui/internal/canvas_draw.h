// Submits every root canvas's graphics to the screen pass, in canvas order then hierarchy order.
#pragma once

namespace engine {

void DrawCanvases();

}  // namespace engine
