/*
 * Filters each line by level, then passes it to standard error and to the subscribers, all from
 * one shared state that is not locked.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {
struct LogState {
  LogType level = LogType::Info;
  bool echo = true;
  int nextToken = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};
// Built on first use, so logging works even from the initialisers of other statics.
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(LogType t) {
  switch (t) {
    case LogType::Debug: return "debug";
    case LogType::Info: return "info";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
    default: return "exception";
  }
}
}  // namespace

void Log::SetLevel(LogType level) { State().level = level; }
LogType Log::GetLevel() { return State().level; }
// Off is the highest value and is itself refused, so setting the level to Off silences every type.
bool Log::IsOn(LogType type) { return type >= State().level && type != LogType::Off; }
void Log::SetEcho(bool echo) { State().echo = echo; }

int Log::Subscribe(Listener listener) {
  int t = State().nextToken++;
  State().listeners.emplace_back(t, std::move(listener));
  return t;
}

void Log::Unsubscribe(int token) {
  auto& l = State().listeners;
  std::erase_if(l, [token](const auto& p) { return p.first == token; });
}

void Log::Write(LogType type, std::string_view text) {
  if (!IsOn(type)) return;
  // The explicit length is needed because a string_view need not end in a null character.
  if (State().echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(type), static_cast<int>(text.size()), text.data());
  auto listeners = State().listeners;  // a listener may unsubscribe while we call it
  for (auto& [token, fn] : listeners) fn(type, text);
}

}  // namespace engine
