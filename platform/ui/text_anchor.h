// Where content sits inside a rectangle (texts, layout groups).
#pragma once
#include "platform/core/math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Fractions along x (0 left, 1 right) and down from the top (0 top, 1 bottom).
constexpr Vec2 AnchorFractions(TextAnchor a) {
  int i = static_cast<int>(a);
  if (i < 0 || i > 8) i = 0;
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace engine
