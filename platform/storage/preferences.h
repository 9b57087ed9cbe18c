// Integer preferences (the language choice and the like), in their own file "Preferences.prefs" of the
// data folder. Changes stay in memory until Save, which writes the file atomically; shut-down saves too.
// Main thread only.
#pragma once
#include <string_view>

namespace engine {

class Preferences {
 public:
  static constexpr std::string_view kFileName = "Preferences.prefs";

  // The stored value, or defaultValue when absent or not an int (whole numbers only: see JsonToNumber).
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  // Writes pending changes to disk.
  static void Save();
};

}  // namespace engine
