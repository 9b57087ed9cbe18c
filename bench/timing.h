// Timing helpers shared by the benchmarks.
#pragma once
#include <time.h>

#include <algorithm>
#include <chrono>
#include <utility>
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

// Runs two sides of a comparison in alternating blocks of `block` calls until `count` calls of each
// have run, so a change in the machine's load falls on both; returns each side's total microseconds.
template <class A, class B> std::pair<double, double> AlternatingBlocks(int count, int block, A&& sideA, B&& sideB) {
  double aUs = 0, bUs = 0;
  for (int done = 0; done < count; done += block) {
    auto t0 = Clock::now();
    for (int i = 0; i < block; ++i) sideA();
    auto t1 = Clock::now();
    for (int i = 0; i < block; ++i) sideB();
    auto t2 = Clock::now();
    aUs += Micros(t0, t1);
    bUs += Micros(t1, t2);
  }
  return {aUs, bUs};
}

// Alternating blocks as above, each block timed on its own: appends each side's microseconds per call
// of every block to aUs and bUs, and their ratio to ratios. The median of many short blocks is a figure
// that a burst of load on the machine, falling on a few blocks, does not move.
template <class A, class B>
void AlternatingBlockSamples(int count, int block, A&& sideA, B&& sideB, std::vector<double>& aUs,
                             std::vector<double>& bUs, std::vector<double>& ratios) {
  for (int done = 0; done < count; done += block) {
    auto [a, b] = AlternatingBlocks(block, block, sideA, sideB);
    aUs.push_back(a / block);
    bUs.push_back(b / block);
    ratios.push_back(a / b);
  }
}

}  // namespace bench
