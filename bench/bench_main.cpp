// Runs the benchmarks, then prints each headline figure as "name: value" for bench/run.
#include <benchmark/benchmark.h>

#include "bench/headline.h"
#include "platform/core/log.h"
#include "platform/physics/layer_table.h"

int main(int argc, char** argv) {
  engine::Log::SetLevel(engine::LogType::Error);
  engine::LayerTable::LoadProject();  // as the game does at start
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::PrintHeadlines();
  return 0;
}
