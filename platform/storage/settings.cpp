/*
 * Answers text lookups from one JSON object merged out of two files. The object is cached with the
 * data folder generation it was read under; GetString goes through Merged, which rebuilds it when
 * the generations differ, and Reload forces that by resetting the stored one to 0.
 */
#include "platform/storage/settings.h"

#include "platform/core/log.h"
#include "platform/serial/resource.h"
#include "platform/storage/internal/data_folder.h"
#include "platform/storage/internal/json_file.h"

namespace engine {
namespace {

struct Cache {
  Json merged = Json::object();
  uint64_t generation = 0;  // 0: not read
};
Cache& C() {
  static Cache c;
  return c;
}

// Replaces top-level keys whole: {"a":{"x":1,"y":2}} overlaid with {"a":{"x":5}} leaves just
// {"x":5} under "a".
void Merge(const std::filesystem::path& path, Json& into) {
  Json doc;
  std::string why;
  switch (detail::ReadJsonObjectFile(path, doc, nullptr, &why)) {
    case detail::JsonFileStatus::Ok:
      for (auto& [key, value] : doc.items()) into[key] = value;
      break;
    case detail::JsonFileStatus::Missing: break;
    case detail::JsonFileStatus::Unreadable:
    case detail::JsonFileStatus::Damaged: Log::Warning("settings file '", path.string(), "' ", why, "; ignored"); break;
  }
}

const Json& Merged() {
  Cache& c = C();
  if (c.generation != detail::DataFolderGeneration()) {
    c.merged = Json::object();
    Merge(std::filesystem::path(Resources::Root()) / Settings::kFileName, c.merged);
    // Merged second, so that its keys win over those from Resources.
    Merge(detail::DataFolderPath() / Settings::kFileName, c.merged);
    // Set even when a file was bad, so its warning is not repeated at each lookup.
    c.generation = detail::DataFolderGeneration();
  }
  return c.merged;
}

}  // namespace

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  const Json& m = Merged();
  auto it = m.find(std::string(key));
  if (it == m.end()) return std::string(defaultValue);
  if (!it->is_string()) {
    Log::Warning("setting '", key, "' is not a text; default used");
    return std::string(defaultValue);
  }
  return it->get<std::string>();
}

void Settings::Reload() { C().generation = 0; }

}  // namespace engine
