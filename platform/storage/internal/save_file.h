// One save file held in memory. On disk it is a single JSON object, one entry per key, keys in the
// order they were first saved:   {"Coins":120,
//                                 "cameraPosition0":[1.5,-2.0]}
// A re-saved key keeps its place; a deleted key that is saved again goes last.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/serial/serial_traits.h"

namespace engine::detail {

class SaveFile {
 public:
  // Damaged copies kept per file: "<path>.corrupt", "<path>.corrupt.2", ... up to this number.
  static constexpr int kMaxCorruptCopies = 20;

  // Reads the file at once. A damaged file is moved aside to the first free copy name with one log line
  // and the file reads as empty. A file that cannot be read (or a damaged one that cannot be moved
  // aside) also reads as empty, and is never written over or deleted: changes stay in memory.
  explicit SaveFile(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }
  const Json* Find(std::string_view key) const;
  void Set(std::string_view key, Json value);
  // False when the key was absent.
  bool Erase(std::string_view key);
  std::vector<std::string> Keys() const;
  // Whether the file exists on disk, or will once pending changes are written.
  bool Exists() const { return exists_; }
  bool IsDirty() const { return dirty_; }
  // False when the file on disk could not be read (or moved aside) and is protected from writes.
  bool IsWritable() const { return writable_; }
  // Writes pending changes atomically; on failure logs, stays dirty and returns false.
  bool Write();
  // Removes the file from disk and forgets its entries.
  void Delete();

 private:
  std::filesystem::path path_;
  std::vector<std::pair<std::string, Json>> entries_;
  std::unordered_map<std::string, size_t> index_;
  bool exists_ = false;
  bool dirty_ = false;
  bool writable_ = true;
  bool refusalLogged_ = false;
};

}  // namespace engine::detail
