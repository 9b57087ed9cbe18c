// ParallelFor: runs body(i) for every i in [0, count) on the worker pool, in batches of consecutive
// indices, and returns once every index is done. Below the serial limit the calling thread runs the
// loop alone. The body must touch only its own index's data: no engine call (objects, physics, log).
#pragma once
#include <cstddef>
#include <functional>

namespace engine {

struct ParallelFor {
  static constexpr std::size_t kBatchSize = 32;

  // Counts below this run serially on the calling thread (the benchmark sets it to compare both).
  static std::size_t serialLimit;
  // Worker threads the pool may use; 0 lets oneTBB choose.
  static int maxWorkers;

  template <class Body> static void Run(std::size_t count, Body&& body) {
    RunBatches(count, [&body](std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) body(i);
    });
  }
  // The same loop always on the calling thread.
  template <class Body> static void RunSerial(std::size_t count, Body&& body) {
    for (std::size_t i = 0; i < count; ++i) body(i);
  }

 private:
  // batch(begin, end) for consecutive ranges of at most kBatchSize covering [0, count).
  static void RunBatches(std::size_t count, const std::function<void(std::size_t, std::size_t)>& batch);
};

}  // namespace engine
