// The folder that holds the user's files (saves, preferences, settings overrides, crash log).
#pragma once
#include <cstdint>
#include <filesystem>

namespace engine::detail {

// $XDG_DATA_HOME/sandbox2d, else ~/.local/share/sandbox2d, unless set.
const std::filesystem::path& DataFolderPath();
void SetDataFolderPath(std::filesystem::path folder);
// Changes each time the folder is set; caches of files in the folder compare it to know when to reload.
uint64_t DataFolderGeneration();

}  // namespace engine::detail
