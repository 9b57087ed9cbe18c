// Reading a whole file of text or data safely: the path is opened without blocking and checked to be a
// regular file before anything is read (a folder, a FIFO or a device is refused), and files above a
// size cap are refused before their bytes are read.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class FileReadResult { Ok, Missing, NotRegular, TooLarge, Unreadable };

// Reads path into out (cleared unless Ok). Missing: nothing is there (or a folder on the way is missing).
FileReadResult ReadWholeFile(const std::filesystem::path& path, std::string& out, size_t maxBytes);
// The reason, to follow a file name in log lines: "is missing", "is not a regular file", ...
std::string Describe(FileReadResult result, size_t maxBytes);

}  // namespace engine
