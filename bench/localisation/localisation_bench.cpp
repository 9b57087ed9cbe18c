// Lookups of localised texts: the first one parses the whole "Localize" table for all nineteen languages.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/headline.h"
#include "foundation/localization/localization_system.h"

namespace {

using game::LocalizationSystem;
using Clock = std::chrono::steady_clock;

// Times LocalizationSystem lookups with a steady_clock and records the mean per iteration as a
// headline. FirstLookup calls Init inside the timed span before each lookup, while Lookup cycles
// through the dictionary's keys without calling it.
void FirstLookup(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    LocalizationSystem::Init();
    benchmark::DoNotOptimize(LocalizationSystem::GetLocalizedValue("game_saved"));
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  bench::Headline("localisation.first_lookup.ms", seconds / static_cast<double>(state.iterations()) * 1e3);
}
BENCHMARK(FirstLookup)->Unit(benchmark::kMillisecond);

void Lookup(benchmark::State& state) {
  std::vector<std::string> keys;
  for (const auto& [key, text] : LocalizationSystem::GetDictionaryForEditor()) keys.push_back(key);
  LocalizationSystem::LanguageDefault = LocalizationSystem::Language::Japanese;
  size_t i = 0;
  // Starting the clock after the keys are copied keeps that work out of the figure.
  auto start = Clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(LocalizationSystem::GetLocalizedValue(keys[i]));
    // Wraps by comparison, which spares the timed loop a division: three keys give 0, 1, 2, 0.
    if (++i == keys.size()) i = 0;
  }
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  bench::Headline("localisation.lookup.ns", seconds / static_cast<double>(state.iterations()) * 1e9);
  // The language is static state, so Japanese would otherwise carry over to code that runs later.
  LocalizationSystem::LanguageDefault = LocalizationSystem::Language::English;
}
BENCHMARK(Lookup);

}  // namespace
