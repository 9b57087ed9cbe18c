// Bounds for a number field read from data; see visit.h. Headers that declare saved fields include this
// one alone.
#pragma once
#include <limits>

namespace engine {

// The values a number field (or each coordinate of a Vec2 field) accepts from data, bounds included.
// Reading refuses a value outside them with a log line and keeps the default, so templates and saves
// never hand the physics engine what it asserts on (negative damping, zero mass, ...). Values set in
// code, copies and writes are not checked. Non-finite numbers never read (see JsonToNumber).
struct FieldRange {
  double min = -std::numeric_limits<double>::max();
  double max = std::numeric_limits<double>::max();

  static constexpr FieldRange NonNegative() { return {0, std::numeric_limits<double>::max()}; }
  static constexpr FieldRange Positive() {
    return {std::numeric_limits<float>::min(), std::numeric_limits<double>::max()};
  }
  static constexpr FieldRange Between(double lo, double hi) { return {lo, hi}; }
  bool Holds(double v) const { return v >= min && v <= max; }
};

}  // namespace engine
