// Timing helpers shared by the benchmarks.
#pragma once
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// CPU time of the calling thread: time the thread spends waiting for a core on a loaded machine is
// not counted, so figures from a busy machine stay close to those from an idle one.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec));
  }
};

inline double Micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// Median of the samples (0 for none): the figure one busy moment on the machine cannot move.
inline double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  size_t n = samples.size();
  return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

}  // namespace bench
