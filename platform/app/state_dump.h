// --dump-state: at exit, the active scene's objects and the sections the game adds, written as JSON.
#pragma once
#include <functional>
#include <string>

#include "platform/serial/serial_traits.h"

namespace engine {

class StateDump {
 public:
  // Adds a named section computed at dump time (game state such as the selected object).
  static void AddSection(std::string name, std::function<Json()> section);
  static Json Build();
  // Writes Build() to path; false (and a log line) when the file cannot be written.
  static bool WriteTo(const std::string& path);
  // Writes to Options::Current().dumpState at exit when set.
  static void Install();
};

}  // namespace engine
