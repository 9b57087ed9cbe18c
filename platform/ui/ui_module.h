// Hooks the user interface into the frame loop: layout and pointer events in the input phase (after
// Input), drawing in the screen pass after the world.
#pragma once

namespace engine {

class UiModule {
 public:
  // Safe to call more than once; installs Input too.
  static void Install();
};

}  // namespace engine
