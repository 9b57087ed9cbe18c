// One settings change in a typical preferences file (the game's sound, display and gameplay settings,
// the language and a few progress values): the store's atomic write (temporary file, fsync, rename,
// folder fsync) against nlohmann-json's plain dump() of the same document, in the same run; and against
// the same system calls done bare on the dumped text, which shows what the store adds to the disk's cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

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

// write, fsync, rename, folder fsync: the least an atomic, durable replacement of a file costs.
void BareAtomicWrite(const std::filesystem::path& path, const std::string& text) {
  const std::string tmp = path.string() + ".bare";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
  ::fsync(fd);
  ::close(fd);
  std::rename(tmp.c_str(), path.c_str());
  int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

void BM_PrefsWrite(benchmark::State& state) {
  Folder folder;
  const Json doc = TypicalSettings();
  {
    SaveStore::Batch batch;
    for (auto& [key, value] : doc.items()) SaveStore::SaveJson(key, value, "Settings");
  }
  double write = 0, dump = 0, bare = 0;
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
    BareAtomicWrite(folder.path / "Bare.sav", same.dump());
    auto t3 = std::chrono::steady_clock::now();
    write += Us(t1 - t0);
    dump += Us(t2 - t1) / kDumps;
    bare += Us(t3 - t2);
  }
  benchmark::DoNotOptimize(bytes);
  const double n = static_cast<double>(state.iterations());
  bench::Headline("storage.prefs_write.us", write / n);
  bench::Headline("storage.prefs_write.ratio_to_json_dump", write / dump);
  bench::Headline("storage.prefs_write.ratio_to_bare_atomic_write", write / bare);
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
