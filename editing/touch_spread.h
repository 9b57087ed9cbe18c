// The distance between two touches this frame and the frame before, in screen pixels.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/math.h"
#include "platform/input/touch.h"

namespace game {

struct TouchSpread {
  float previous = 0;
  float current = 0;

  static TouchSpread Of(const Touch& a, const Touch& b) {
    return {Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition),
            Vec2::Distance(a.position, b.position)};
  }
};

}  // namespace game
