/*
 * Turns log texts, caught errors and a start marker into JSON lines and appends them to one file.
 * Each call that records something takes the lock in State, builds its text with Line and hands it
 * to Append, which relies on the caller holding that lock. Before Init, Append queues lines in
 * memory; Init opens the gate, writes the start line and then flushes the queue. Custom keys share
 * the State and are copied into a record when the error occurs.
 */
#include "platform/services/crash_reporter.h"

#include <ctime>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "platform/core/log.h"
#include "platform/serial/serial_traits.h"
#include "platform/services/device_info.h"
#include "platform/storage/save_store.h"

namespace engine {
namespace {

constexpr size_t kPendingLimit = 64;

struct State {
  std::mutex mutex;
  bool initialized = false;
  std::map<std::string, std::string, std::less<>> keys;
  std::deque<std::string> pending;  // lines recorded before Init
};
State& S() {
  static State s;
  return s;
}

std::string Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// The time is taken here, so a queued line keeps the moment it was recorded, not that of Init.
// Compact dumping escapes line breaks, which keeps one record on one line, and invalid UTF-8 is
// replaced instead of throwing.
std::string Line(Json record) {
  record["time"] = Now();
  return record.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Appends under the lock, rotating the file when it would pass the bound.
void Append(State& s, const std::string& line) {
  if (!s.initialized) {
    s.pending.push_back(line);
    if (s.pending.size() > kPendingLimit) s.pending.pop_front();
    return;
  }
  const std::filesystem::path path = CrashReporter::FilePath();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const auto size = std::filesystem::file_size(path, ec);
  // A missing file sets ec and so skips rotation. With 262,000 bytes present, a 200-byte line
  // would pass 262,144 and starts a new file.
  if (!ec && size + line.size() > CrashReporter::kMaxBytes) {
    std::filesystem::path old = path;
    old += ".1";
    std::filesystem::rename(path, old, ec);
  }
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line;
  if (!out) engine::Log::Warning("crash log '", path.string(), "' could not be written");
}

}  // namespace

std::filesystem::path CrashReporter::FilePath() { return SaveStore::DataFolder() / kFileName; }

void CrashReporter::Init() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Must come before the Append calls: otherwise they would queue the lines again, growing pending
  // while the loop below walks it.
  s.initialized = true;
  Append(s, Line({{"kind", "start"},
                  {"model", DeviceInfo::Model()},
                  {"language", static_cast<int>(DeviceInfo::GetSystemLanguage())}}));
  for (const std::string& line : s.pending) Append(s, line);
  s.pending.clear();
}

bool CrashReporter::IsInitialized() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.initialized;
}

void CrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.keys.insert_or_assign(std::string(key), std::string(value));
}

void CrashReporter::Log(std::string_view text) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Append(s, Line({{"kind", "log"}, {"text", text}}));
}

void CrashReporter::RecordException(std::string_view step, std::string_view error) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  Json keys = Json::object();
  for (const auto& [k, v] : s.keys) keys[k] = v;
  Append(s, Line({{"kind", "exception"}, {"step", step}, {"error", error}, {"keys", std::move(keys)}}));
}

}  // namespace engine
