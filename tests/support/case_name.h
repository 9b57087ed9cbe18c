// Readable names for parameterised tests, so CTest lists cases by name rather than by index or bytes.
//   INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, ::testing::Values(...), CaseName());   // a `name` field
//   ... [](const auto& info) { return "Size" + NumberName(info.param.size); }          // from a value
#pragma once
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

// Names each case after its `name` field.
struct CaseName {
  template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const { return info.param.name; }
};

// A number as a test-name fragment: -1 → "Minus1", 686.5 → "686_5", 0.25 → "0_25".
inline std::string NumberName(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v < 0 ? -v : v);
  std::string s = text;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  for (char& c : s)
    if (c == '.') c = '_';
  return (v < 0 ? "Minus" : "") + s;
}
