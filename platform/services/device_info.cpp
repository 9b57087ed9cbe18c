/*
 * Answers device questions on desktop, where the language comes from an option or the environment
 * and the model is fixed.
 */
#include "platform/services/device_info.h"

#include <cstdlib>
#include <string>

#include "platform/app/options.h"
#include "platform/core/log.h"

namespace engine {

SystemLanguage DeviceInfo::GetSystemLanguage() {
  const std::string& forced = Options::Current().lang;
  if (!forced.empty()) {
    SystemLanguage l = SystemLanguageFromLocale(forced);
    if (l == SystemLanguage::Unknown) Log::Warning("--lang '", forced, "' is not a known language");
    return l;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides even if it maps to Unknown: LC_ALL=C hides LANG=de_DE.
    if (value && *value) return SystemLanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

std::string_view DeviceInfo::Model() { return "Desktop"; }

}  // namespace engine
