// The screen size the user interface lays out against, in pixels.
#pragma once
#include "platform/core/math.h"

namespace engine {

class UiScreen {
 public:
  // The drawable size: the override when set, else the screen's (window or headless surface).
  static Vec2 Size();
  // Fixes the size (tests, off-screen captures); a zero size clears the override.
  static void SetSizeOverride(Vec2 size);
  // Screen pixels (origin bottom-left, y up) to SDL pixels (origin top-left, y down), and back.
  static Vec2 ToSdl(Vec2 p) { return {p.x, Size().y - p.y}; }
  static Vec2 FromSdl(Vec2 p) { return {p.x, Size().y - p.y}; }
};

}  // namespace engine
