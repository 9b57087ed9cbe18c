#include "platform/storage/preferences.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/storage/internal/data_folder.h"
#include "platform/storage/internal/save_file.h"

namespace engine {
namespace {

struct Cache {
  std::unique_ptr<detail::SaveFile> file;
  uint64_t generation = 0;
};

// The preferences of the current data folder; when the folder changed, pending changes are written to
// the old one and the new folder's file is read.
detail::SaveFile& File() {
  static Cache c;
  if (!c.file || c.generation != detail::DataFolderGeneration()) {
    if (c.file) c.file->Write();
    c.file = std::make_unique<detail::SaveFile>(detail::DataFolderPath() / Preferences::kFileName);
    c.generation = detail::DataFolderGeneration();
  }
  return *c.file;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const Json* j = File().Find(key);
  if (!j) return defaultValue;
  if (int v = 0; JsonToNumber(*j, v)) return v;
  Log::Warning("preference '", key, "' is not an integer; default used");
  return defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) { File().Set(key, value); }

bool Preferences::HasKey(std::string_view key) { return File().Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) { File().Erase(key); }

void Preferences::Save() { File().Write(); }

}  // namespace engine
