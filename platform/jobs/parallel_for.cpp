#include "platform/jobs/parallel_for.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>

namespace engine {

std::size_t ParallelFor::serialLimit = 256;
int ParallelFor::maxWorkers = 0;

void ParallelFor::RunSerial(std::size_t count, const std::function<void(std::size_t)>& body) {
  for (std::size_t i = 0; i < count; ++i) body(i);
}

void ParallelFor::Run(std::size_t count, const std::function<void(std::size_t)>& body) {
  if (count < serialLimit) {
    RunSerial(count, body);
    return;
  }
  auto loop = [&] {
    // A simple partitioner with a grain of one batch splits into batches of at most kBatchSize.
    tbb::parallel_for(
        tbb::blocked_range<std::size_t>(0, count, kBatchSize),
        [&](const tbb::blocked_range<std::size_t>& r) {
          for (std::size_t i = r.begin(); i != r.end(); ++i) body(i);
        },
        tbb::simple_partitioner());
  };
  if (maxWorkers > 0) {
    tbb::task_arena arena(maxWorkers);
    arena.execute(loop);
  } else {
    loop();
  }
}

}  // namespace engine
