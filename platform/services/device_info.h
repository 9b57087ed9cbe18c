// What the game may ask about the device it runs on.
#pragma once
#include <string_view>

#include "platform/services/system_language.h"

namespace engine {

class DeviceInfo {
 public:
  // --lang CODE when given, else the locale of LC_ALL, LC_MESSAGES or LANG (the first one set).
  static SystemLanguage GetSystemLanguage();
  // The device model name: "Desktop" here (phones report theirs, e.g. "iPad8,1").
  static std::string_view Model();
};

}  // namespace engine
