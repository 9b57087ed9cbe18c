// Reading a file that holds one JSON object, without exceptions.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/serial/serial_traits.h"

namespace engine::detail {

// Store and settings files above this size are treated as damaged without being read.
inline constexpr size_t kMaxJsonFileBytes = size_t{64} << 20;

enum class JsonFileStatus { Missing, Ok, Unreadable, Damaged };

// Reads path into out (an object on Ok). keys, when given, receives the top-level keys in file order.
// Unreadable: something is there that cannot be read (no permission, a folder, a FIFO); it must be left
// alone. Damaged: the file was read but is not a JSON object (truncated, garbage, another format, nested
// too deeply) or is above kMaxJsonFileBytes. why, when given, receives the reason, to follow the file
// name in a log line ("is not a JSON object").
JsonFileStatus ReadJsonObjectFile(const std::filesystem::path& path, Json& out, std::vector<std::string>* keys,
                                  std::string* why = nullptr);

}  // namespace engine::detail
