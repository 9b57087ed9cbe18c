#include "platform/storage/internal/save_file.h"

#include "platform/core/log.h"
#include "platform/storage/internal/atomic_file.h"
#include "platform/storage/internal/json_file.h"

namespace engine::detail {

SaveFile::SaveFile(std::filesystem::path path) : path_(std::move(path)) {
  Json doc;
  std::vector<std::string> keys;
  switch (ReadJsonObjectFile(path_, doc, &keys)) {
    case JsonFileStatus::Missing:
      return;
    case JsonFileStatus::Unreadable:
      Log::Error("save file '", path_.string(), "' cannot be read; defaults are used");
      exists_ = true;
      return;
    case JsonFileStatus::Damaged: {
      std::filesystem::path aside = path_;
      aside += ".corrupt";
      std::error_code ec;
      std::filesystem::rename(path_, aside, ec);
      if (ec) {
        Log::Error("save file '", path_.string(), "' is damaged and could not be moved aside (", ec.message(),
                   "); defaults are used");
        exists_ = true;
      } else {
        Log::Warning("save file '", path_.string(), "' is damaged; kept as '", aside.string(), "', defaults are used");
      }
      return;
    }
    case JsonFileStatus::Ok:
      break;
  }
  exists_ = true;
  entries_.reserve(keys.size());
  for (std::string& key : keys) {
    if (index_.count(key)) continue;  // a repeated key: the parser kept the last value
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(*it));
  }
}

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
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  if (ec) Log::Error("save file '", path_.string(), "' could not be deleted: ", ec.message());
  std::filesystem::path tmp = path_;
  tmp += ".tmp";
  std::filesystem::remove(tmp, ec);
  entries_.clear();
  index_.clear();
  exists_ = false;
  dirty_ = false;
}

}  // namespace engine::detail
