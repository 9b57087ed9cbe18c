// SharpAxis: a sharp direction of an item in its local space, with the slide limits along it. An end at
// Axis × LowerLimit (or × UpperLimit) from the item's origin is loose when its flag is set: stabs start
// only near a loose end and release only by sliding out past one.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/math.h"

namespace game {

struct SharpAxis {
  Vec2 Axis;
  float LowerLimit = 0;
  float UpperLimit = 0;
  bool LooseUpperLimit = false;
  bool LooseLowerLimit = false;

  SharpAxis() = default;
  SharpAxis(Vec2 axis, float lowerLimit, float upperLimit, bool looseUpper, bool looseLower)
      : Axis(axis),
        LowerLimit(lowerLimit),
        UpperLimit(upperLimit),
        LooseUpperLimit(looseUpper),
        LooseLowerLimit(looseLower) {}

  template <class V> void Visit(V& v) {
    v("Axis", Axis);
    v("LowerLimit", LowerLimit);
    v("UpperLimit", UpperLimit);
    v("LooseUpperLimit", LooseUpperLimit);
    v("LooseLowerLimit", LooseLowerLimit);
  }
};

}  // namespace game
