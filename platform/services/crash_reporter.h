// Crash reporting to a local file: caught errors with their step text, breadcrumbs and custom keys are
// appended as JSON lines to "crash.log" in the data folder. The file is bounded: past kMaxBytes it moves
// to "crash.log.1" (replacing the older one) and a new file starts. Any thread.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace engine {

class CrashReporter {
 public:
  static constexpr std::string_view kFileName = "crash.log";
  static constexpr size_t kMaxBytes = 256 * 1024;

  // Starts reporting (a "start" line with the device model and language). Records made earlier are
  // kept in memory (the last 64) and written now.
  static void Init();
  static bool IsInitialized();
  // A key/value pair attached to every later exception record.
  static void SetCustomKey(std::string_view key, std::string_view value);
  // A breadcrumb line.
  static void Log(std::string_view text);
  // A caught error: the short text of the step that failed and the error's text.
  static void RecordException(std::string_view step, std::string_view error);
  static std::filesystem::path FilePath();
};

}  // namespace engine
