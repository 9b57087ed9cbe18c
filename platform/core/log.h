// Levelled logging with a stream others can subscribe to. Arguments are formatted only when the level is on.
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Debug = 0, Info = 1, Warning = 2, Error = 3, Exception = 4, Off = 5 };

class Log {
 public:
  using Listener = std::function<void(LogType, std::string_view)>;

  static void SetLevel(LogType level);
  static LogType GetLevel();
  static bool IsOn(LogType type);
  // Whether lines also go to standard error (on by default).
  static void SetEcho(bool echo);
  // Subscribes to every line written at or above the current level; returns a token for Unsubscribe.
  static int Subscribe(Listener listener);
  static void Unsubscribe(int token);
  static void Write(LogType type, std::string_view text);

  template <class... A> static void Debug(const A&... a) { Emit(LogType::Debug, a...); }
  template <class... A> static void Info(const A&... a) { Emit(LogType::Info, a...); }
  template <class... A> static void Warning(const A&... a) { Emit(LogType::Warning, a...); }
  template <class... A> static void Error(const A&... a) { Emit(LogType::Error, a...); }

 private:
  template <class... A> static void Emit(LogType type, const A&... a) {
    if (!IsOn(type)) return;
    std::ostringstream s;
    (s << ... << a);
    Write(type, s.str());
  }
};

}  // namespace engine
