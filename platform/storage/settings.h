// Identifiers and addresses (ad unit ids, store and link addresses, probe URL) read from a settings file
// instead of code: assets/Resources/Settings.json, overridden key by key by Settings.json in the data
// folder. Each caller passes its default. Main thread only.
#pragma once
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  static constexpr std::string_view kFileName = "Settings.json";

  // The text under key, or defaultValue when no settings file has it as a string.
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  // Reads the files again on the next lookup (after an asset or data folder change).
  static void Reload();
};

}  // namespace engine
