/*
 * Keeps the keys and JSON values of named files in memory and writes them out as they change.
 * Reading and changing calls share one path: Open checks the name, finds or creates the cached
 * SaveFile, and the call works on that. Changes to keys then go through Commit, which writes at
 * once or leaves the write to the end of the outermost Batch. The cache and the batch depth sit in
 * one shared Store, which ClearCache empties after a last Flush.
 */
#include "platform/storage/save_store.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/serial/object_tree.h"
#include "platform/storage/internal/data_folder.h"
#include "platform/storage/internal/save_file.h"

namespace engine {
namespace {

using detail::SaveFile;

// Plain values hold no references: writing drops them, reading resolves none.
class NoRefs final : public RefContext {
 public:
  int64_t IdOf(const Object*) const override { return -1; }
  Object* ObjectOf(int64_t) const override { return nullptr; }
  std::string TemplatePathOf(const Object*) const override { return {}; }
  Object* LoadTemplate(const std::string&) const override { return nullptr; }
};

struct Store {
  // Keyed by the normalized name, so "Slot3" and "Slot3.sav" share one entry. Entries go only in
  // ClearCache, so a pointer from Open holds until then.
  std::map<std::string, std::unique_ptr<SaveFile>, std::less<>> files;
  int batchDepth = 0;
};
Store& S() {
  static Store s;
  return s;
}

// "Slot3" → "Slot3.sav"; nullopt (with a log line) for names that would leave the data folder.
std::optional<std::string> NormalizeName(std::string_view file) {
  std::filesystem::path p(file);
  bool bad = file.empty() || p.is_absolute() || !p.has_filename();
  // A ".." part is refused wherever it stands, even in "a/../b", which would stay inside the
  // folder.
  for (const auto& part : p)
    if (part == "..") bad = true;
  if (bad) {
    Log::Error("save file name '", file, "' refused: it must be a relative name inside the data folder");
    return std::nullopt;
  }
  std::string name(file);
  // "Slot.v2" already has an extension and stays as it is.
  if (!p.has_extension()) name += SaveStore::kFileExtension;
  return name;
}

// The cached file, read from disk on first use; nullptr for a refused name.
SaveFile* Open(std::string_view file) {
  auto name = NormalizeName(file);
  if (!name) return nullptr;
  auto& files = S().files;
  auto it = files.find(*name);
  if (it == files.end()) {
    // The full path is fixed here, which is why a change of data folder has to empty the cache.
    auto f = std::make_unique<SaveFile>(detail::DataFolderPath() / *name);
    it = files.emplace(*name, std::move(f)).first;
  }
  return it->second.get();
}

// One write per changing operation, unless a batch defers it.
void Commit(SaveFile& f) {
  if (S().batchDepth == 0) f.Write();
}

}  // namespace

const RefContext& SaveStore::PlainValues() {
  static const NoRefs refs;
  return refs;
}

void SaveStore::ReportWrongType(std::string_view key, std::string_view file) {
  Log::Warning("save key '", key, "' in '", file, "' holds another type; default used");
}

void SaveStore::SaveJson(std::string_view key, Json value, std::string_view file) {
  SaveFile* f = Open(file);
  if (!f) return;
  f->Set(key, std::move(value));
  Commit(*f);
}

const Json* SaveStore::FindJson(std::string_view key, std::string_view file) {
  SaveFile* f = Open(file);
  return f ? f->Find(key) : nullptr;
}

void SaveStore::SaveObjectTree(std::string_view key, const GameObject* root, std::string_view file) {
  // A null root leaves the stored value as it was.
  if (!root) {
    Log::Warning("save key '", key, "': no object tree to save");
    return;
  }
  SaveJson(key, ObjectTree::Write(root), file);
}

GameObject* SaveStore::LoadObjectTree(std::string_view key, Transform* parent, std::string_view file) {
  const Json* j = FindJson(key, file);
  if (!j) return nullptr;
  GameObject* root = ObjectTree::Read(*j, parent);
  if (!root) Log::Warning("save key '", key, "' in '", file, "' holds no readable object tree");
  return root;
}

bool SaveStore::KeyExists(std::string_view key, std::string_view file) { return FindJson(key, file) != nullptr; }

void SaveStore::DeleteKey(std::string_view key, std::string_view file) {
  SaveFile* f = Open(file);
  // Nothing is written when Erase returns false.
  if (f && f->Erase(key)) Commit(*f);
}

std::vector<std::string> SaveStore::GetKeys(std::string_view file) {
  SaveFile* f = Open(file);
  return f ? f->Keys() : std::vector<std::string>{};
}

bool SaveStore::FileExists(std::string_view file) {
  SaveFile* f = Open(file);
  return f && f->Exists();
}

void SaveStore::DeleteFile(std::string_view file) {
  // Does not pass through Commit, so an open batch does not delay the removal.
  if (SaveFile* f = Open(file)) f->Delete();
}

void SaveStore::Flush() {
  for (auto& [name, f] : S().files) f->Write();
}

void SaveStore::ClearCache() {
  // Clearing destroys the SaveFile objects, so their changes must be written first.
  Flush();
  S().files.clear();
}

void SaveStore::SetDataFolder(const std::filesystem::path& folder) {
  // Comes before the switch, since cached files still carry paths in the old folder.
  ClearCache();
  detail::SetDataFolderPath(folder);
}

const std::filesystem::path& SaveStore::DataFolder() { return detail::DataFolderPath(); }

std::filesystem::path SaveStore::FilePath(std::string_view file) {
  auto name = NormalizeName(file);
  return name ? detail::DataFolderPath() / *name : std::filesystem::path{};
}

SaveStore::Batch::Batch() { ++S().batchDepth; }

SaveStore::Batch::~Batch() {
  // Flush visits every cached file, not just those changed within the batch.
  if (--S().batchDepth == 0) Flush();
}

}  // namespace engine
