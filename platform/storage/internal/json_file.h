// Reading a file that holds one JSON object, without exceptions.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/serial/serial_traits.h"

namespace engine::detail {

enum class JsonFileStatus { Missing, Ok, Unreadable, Damaged };

// Reads path into out (an object on Ok). keys, when given, receives the top-level keys in file order.
// Damaged: the file was read but is not a JSON object (truncated, garbage, another format).
JsonFileStatus ReadJsonObjectFile(const std::filesystem::path& path, Json& out, std::vector<std::string>* keys);

}  // namespace engine::detail
