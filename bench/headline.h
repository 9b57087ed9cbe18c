// Headline figures: benchmarks record them, bench_main prints them as "name: value".
#pragma once
#include <cstdio>
#include <map>
#include <string>

namespace bench {

inline std::map<std::string, double>& Headlines() {
  static std::map<std::string, double> h;
  return h;
}
// Records a figure; the last value recorded under a name wins.
inline void Headline(const std::string& name, double value) { Headlines()[name] = value; }
inline void PrintHeadlines() {
  for (auto& [name, value] : Headlines()) std::printf("%s: %.4g\n", name.c_str(), value);
}

}  // namespace bench
