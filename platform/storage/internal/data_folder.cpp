/*
 * Keeps the one user data folder of the process. The default is worked out on first request and
 * then kept, so later changes to the environment have no effect on it; SetDataFolderPath replaces
 * the folder and raises the generation.
 */
#include "platform/storage/internal/data_folder.h"

#include <cstdlib>

#include "platform/core/log.h"

namespace engine::detail {
namespace {

constexpr const char* kGameFolder = "sandbox2d";

std::filesystem::path DefaultFolder() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / kGameFolder;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / kGameFolder;
  }
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  Log::Warning("no HOME or XDG_DATA_HOME; user data goes to ", (here / kGameFolder).string());
  return here / kGameFolder;
}

struct State {
  std::filesystem::path folder;
  bool chosen = false;
  uint64_t generation = 1;
};
State& S() {
  static State s;
  return s;
}

}  // namespace

const std::filesystem::path& DataFolderPath() {
  State& s = S();
  if (!s.chosen) {
    s.folder = DefaultFolder();
    s.chosen = true;
  }
  return s.folder;
}

void SetDataFolderPath(std::filesystem::path folder) {
  State& s = S();
  std::error_code ec;
  // Made absolute so that a later change of the working directory does not move the user's files;
  // if that fails, the path is kept as given.
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  s.folder = ec ? std::move(folder) : std::move(absolute);
  s.chosen = true;
  // Rises even when the same folder is set again, so caches reload then too.
  ++s.generation;
}

uint64_t DataFolderGeneration() { return S().generation; }

}  // namespace engine::detail
