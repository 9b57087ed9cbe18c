// The one process-wide random generator.
#pragma once
#include <cstdint>

#include "platform/core/math.h"

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // Uniform float in the closed range [min, max].
  static float Range(float min, float max);
  // Uniform integer in the half-open range [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [0, 1].
  static float value();
  // Uniform point inside the unit circle.
  static Vec2 insideUnitCircle();
};

}  // namespace engine
