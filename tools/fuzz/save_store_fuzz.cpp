// The save store: any bytes in a save file read as values, object trees or a damaged file, never a
// crash. (Writing back is left out: its fsync would slow the run a hundredfold.)
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/math.h"
#include "platform/storage/save_store.h"
#include "tools/fuzz/fuzz_support.h"

namespace {

// A data folder of this process's own, removed at exit.
struct ScratchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("sandbox-fuzz-store-" + std::to_string(getpid()));
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::filesystem::path& Folder() {
  static const ScratchFolder folder;
  return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EngineScope scope;
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  {
    std::ofstream(Folder() / engine::SaveStore::kDefaultFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::SaveStore::SetDataFolder(Folder());
  for (const std::string& key : engine::SaveStore::GetKeys()) {
    engine::SaveStore::Load(key, 0);
    engine::SaveStore::Load(key, 0.f);
    engine::SaveStore::Load(key, false);
    engine::SaveStore::Load(key, "");
    engine::SaveStore::Load(key, engine::Vec2{});
    engine::SaveStore::Load(key, std::vector<int>{});
    engine::SaveStore::LoadObjectTree(key, nullptr);
  }
  engine::SaveStore::ClearCache();
  return 0;
}
