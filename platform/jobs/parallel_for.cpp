#include "platform/jobs/parallel_for.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>

#include <memory>

namespace engine {

std::size_t ParallelFor::serialLimit = 256;
int ParallelFor::maxWorkers = 0;

namespace {
// The arena of a worker limit, kept while the limit stays (callers are on the main thread).
tbb::task_arena& ArenaOf(int workers) {
  static std::unique_ptr<tbb::task_arena> arena;
  static int arenaWorkers = 0;
  if (!arena || arenaWorkers != workers) {
    arena = std::make_unique<tbb::task_arena>(workers);
    arenaWorkers = workers;
  }
  return *arena;
}
}  // namespace

void ParallelFor::RunBatches(std::size_t count, const std::function<void(std::size_t, std::size_t)>& batch) {
  if (count < serialLimit) {
    batch(0, count);
    return;
  }
  auto loop = [&] {
    // A simple partitioner splits down to the grain: ranges of at most one batch.
    tbb::parallel_for(
        tbb::blocked_range<std::size_t>(0, count, kBatchSize),
        [&](const tbb::blocked_range<std::size_t>& r) { batch(r.begin(), r.end()); }, tbb::simple_partitioner());
  };
  if (maxWorkers > 0) {
    ArenaOf(maxWorkers).execute(loop);
  } else {
    loop();
  }
}

}  // namespace engine
