// Reading a JSON number into a C++ number field: the one rule every loader follows.
//
//   Floating-point fields take any number that is finite in the field's type: 1e39 for a float is
//   refused (it would be infinity), so is a literal too large for a double.
//   Integer fields take integers in the field's range. A number written with a fraction part or an
//   exponent is taken only when it is whole and in range: 3.0 reads as 3, while 2.5, -0.5 and 1e20 (for
//   an int) are refused. Nothing is rounded or clamped.
//
// A refused number leaves the field as it was; the caller logs it and keeps its default.
#pragma once
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace engine {

template <class T> bool JsonToNumber(const nlohmann::json& j, T& out) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  using L = std::numeric_limits<T>;
  if (j.is_number_unsigned() || j.is_number_integer()) {
    if constexpr (std::is_floating_point_v<T>) {
      out = j.is_number_unsigned() ? static_cast<T>(j.get<uint64_t>()) : static_cast<T>(j.get<int64_t>());
      return true;
    } else if (j.is_number_unsigned()) {
      const uint64_t v = j.get<uint64_t>();
      if (!std::in_range<T>(v)) return false;
      out = static_cast<T>(v);
      return true;
    } else {
      const int64_t v = j.get<int64_t>();
      if (!std::in_range<T>(v)) return false;
      out = static_cast<T>(v);
      return true;
    }
  }
  if (!j.is_number_float()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d)) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (std::fabs(d) > static_cast<double>(L::max())) return false;
  } else {
    // Whole numbers in [min, max]: max + 1 and -min are powers of two, exact in a double.
    const double end = std::ldexp(1.0, L::digits);
    const double begin = L::is_signed ? -end : 0.0;
    if (d != std::floor(d) || d < begin || d >= end) return false;
  }
  out = static_cast<T>(d);
  return true;
}

}  // namespace engine
