// One finger on the screen, as the frame's input state reports it.
#pragma once
#include "platform/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  // 0: the left mouse button (or the frozen first finger of a two-finger gesture); 1: the virtual second finger.
  int fingerId = 0;
  // Screen pixels, origin bottom-left, y up (the UI's screen space).
  Vec2 position;
  // Movement since the previous frame, in screen pixels.
  Vec2 deltaPosition;
  // Unscaled seconds since this touch last changed.
  float deltaTime = 0;
  // 1 for a single tap, 2 for the second tap of a double tap, and so on.
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
