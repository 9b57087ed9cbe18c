// One settings change in a typical preferences file (the game's sound, display and gameplay settings,
// the language and a few progress values): the store's atomic write (temporary file, fsync, rename,
// folder fsync) against nlohmann-json's plain dump() of the same document, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/headline.h"
#include "platform/storage/save_store.h"

namespace engine {
namespace {

// The keys the settings menu and the shop keep, with values of their usual kinds.
Json TypicalSettings() {
  Json doc = Json::object();
  for (const char* key : {"SystemSound", "GameplaySound", "Music", "HealthBarWidth", "Disappear", "Drop", "AutoSave",
                          "FriendlyFire", "MagnifyingGlass", "Vibration", "Blood", "Ragdoll", "CameraShake"})
    doc[key] = 1.5f;
  doc["LanguageSave"] = 10;
  doc["Coins"] = 12'345;
  doc["CurrentGravity"] = 100;
  doc["LastMap"] = "Forest";
  doc["RemoveAds"] = false;
  doc["UnlockedItems"] = Json::array({"Crate", "Ball", "Drum", "Plank", "Character", "CharacterWorker"});
  return doc;
}

struct Folder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("bench_prefs_" + std::to_string(::getpid()));
  Folder() { SaveStore::SetDataFolder(path); }
  ~Folder() {
    SaveStore::ClearCache();
    std::filesystem::remove_all(path);
  }
};

double Us(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_PrefsWrite(benchmark::State& state) {
  Folder folder;
  const Json doc = TypicalSettings();
  {
    SaveStore::Batch batch;
    for (auto& [key, value] : doc.items()) SaveStore::SaveJson(key, value, "Settings");
  }
  double write = 0, dump = 0;
  size_t bytes = 0;
  float music = 0;
  for (auto _ : state) {
    music += 0.01f;
    Json same = doc;
    same["Music"] = music;
    auto t0 = std::chrono::steady_clock::now();
    SaveStore::Save("Music", music, "Settings");
    auto t1 = std::chrono::steady_clock::now();
    // The same document through a plain dump, many times over so the clock resolves it.
    constexpr int kDumps = 100;
    for (int i = 0; i < kDumps; ++i) bytes += same.dump().size();
    auto t2 = std::chrono::steady_clock::now();
    write += Us(t1 - t0);
    dump += Us(t2 - t1) / kDumps;
  }
  benchmark::DoNotOptimize(bytes);
  const double n = static_cast<double>(state.iterations());
  bench::Headline("storage.prefs_write.us", write / n);
  bench::Headline("storage.prefs_write.ratio_to_json_dump", write / dump);
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
