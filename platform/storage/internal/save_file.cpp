/*
 * Loads one JSON object into memory, serves lookups and edits there, and writes the whole file
 * back on demand. entries_ holds the pairs in file order and index_ maps each key to its position,
 * so every change must keep the two in step. Set and Erase only mark the object dirty; Write does
 * the disk work. If the constructor can neither read the file nor move it aside, writable_ goes
 * false, and Write and Delete then leave the disk alone.
 */
#include "platform/storage/internal/save_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/log.h"
#include "platform/storage/internal/atomic_file.h"
#include "platform/storage/internal/json_file.h"

namespace engine::detail {

namespace {

// Moves a damaged file to the first free name of "<path>.corrupt", "<path>.corrupt.2", ... so an earlier
// copy is never replaced. Returns the new name, or empty (with the reason in error) when it stayed.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
  for (int n = 1; n <= SaveFile::kMaxCorruptCopies; ++n) {
    std::filesystem::path aside = path;
    aside += n == 1 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    // RENAME_NOREPLACE makes the check and the move one step, so a copy that appears meanwhile is
    // not overwritten. EEXIST moves on to the next number; EINVAL or ENOSYS is taken to mean the
    // flag is unsupported and leads to the fallback below.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) {
      error = std::strerror(errno);
      return {};
    }
    // A file system without no-replace renames: check, then rename.
    std::error_code ec;
    // A name whose existence cannot be determined counts as taken.
    if (std::filesystem::exists(aside, ec) || ec) continue;
    std::filesystem::rename(path, aside, ec);
    if (!ec) return aside;
    error = ec.message();
    return {};
  }
  error = "every name for a copy is taken";
  return {};
}

}  // namespace

SaveFile::SaveFile(std::filesystem::path path) : path_(std::move(path)) {
  Json doc;
  std::vector<std::string> keys;
  std::string why;
  switch (ReadJsonObjectFile(path_, doc, &keys, &why)) {
    case JsonFileStatus::Missing: return;
    case JsonFileStatus::Unreadable:
      Log::Error("save file '", path_.string(), "' ", why, "; defaults are used and the file is left alone");
      exists_ = true;
      writable_ = false;
      return;
    case JsonFileStatus::Damaged: {
      std::string error;
      std::filesystem::path aside = MoveAside(path_, error);
      if (aside.empty()) {
        Log::Error("save file '", path_.string(), "' is damaged (it ", why, ") and could not be moved aside (", error,
                   "); defaults are used and the file is left alone");
        exists_ = true;
        writable_ = false;
      } else {
        // exists_ stays false and writable_ true, so the next Write with changes creates a new
        // file under the original name.
        Log::Warning("save file '", path_.string(), "' is damaged (it ", why, "); kept as '", aside.string(),
                     "', defaults are used");
      }
      return;
    }
    case JsonFileStatus::Ok: break;
  }
  exists_ = true;
  entries_.reserve(keys.size());
  for (std::string& key : keys) {
    // For keys a, b, a the second a is skipped: its value was already moved out of doc, and a
    // second entry would no longer match the index.
    if (index_.count(key)) continue;  // a repeated key: the parser kept the last value
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    // The index goes first: key is moved from on the next line, and size() is still the new
    // entry's position.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(*it));
  }
}

// The pointer leads into entries_, so use it before the next Set, Erase or Delete, which may move
// or destroy the value.
const Json* SaveFile::Find(std::string_view key) const {
  auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void SaveFile::Set(std::string_view key, Json value) {
  std::string k(key);
  auto it = index_.find(k);
  if (it != index_.end()) {
    entries_[it->second].second = std::move(value);
  } else {
    index_.emplace(k, entries_.size());
    entries_.emplace_back(std::move(k), std::move(value));
  }
  exists_ = true;
  dirty_ = true;
}

bool SaveFile::Erase(std::string_view key) {
  auto it = index_.find(std::string(key));
  if (it == index_.end()) return false;
  const size_t at = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  // Entries behind the gap moved down by one. Erasing a from [a, b, c] takes b from 1 to 0 and c
  // from 2 to 1.
  for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
  dirty_ = true;
  return true;
}

std::vector<std::string> SaveFile::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& e : entries_) keys.push_back(e.first);
  return keys;
}

bool SaveFile::Write() {
  if (!dirty_) return true;
  if (!writable_) {
    if (!refusalLogged_)
      Log::Error("save file '", path_.string(), "' was not written: the file there could not be read and is kept");
    refusalLogged_ = true;
    return false;
  }
  // Joined by hand so that keys come out in entries_ order. With no entries the text is "{}" and a
  // line break, so erasing the last key does not remove the file.
  std::string text = "{";
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (i > 0) text += ",\n";
    text += Json(entries_[i].first).dump(-1, ' ', false, Json::error_handler_t::replace);
    text += ':';
    text += entries_[i].second.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  text += "}\n";
  std::string error;
  if (!WriteFileAtomically(path_, text, error)) {
    Log::Error("save file '", path_.string(), "' was not written: ", error);
    return false;
  }
  dirty_ = false;
  return true;
}

void SaveFile::Delete() {
  if (!writable_) {
    Log::Error("save file '", path_.string(), "' was not deleted: the file there could not be read and is kept");
    return;
  }
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  if (ec) Log::Error("save file '", path_.string(), "' could not be deleted: ", ec.message());
  // An interrupted write can leave this temporary file behind. Damaged copies that were moved
  // aside are kept.
  std::filesystem::path tmp = path_;
  tmp += ".tmp";
  std::filesystem::remove(tmp, ec);
  entries_.clear();
  index_.clear();
  exists_ = false;
  dirty_ = false;
}

}  // namespace engine::detail
