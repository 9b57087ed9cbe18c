// The size of the program's output in pixels (the window, or the headless surface).
#pragma once

namespace engine {

struct Screen {
  // Falls back to the --window size before the renderer is open.
  static int width();
  static int height();
  // Dots per inch of the display showing the window; 96 when unknown (headless, no display).
  static float dpi();
};

}  // namespace engine
