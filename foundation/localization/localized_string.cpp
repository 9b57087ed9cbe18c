/*
 * Looks the key up anew on each call, without caching, and turns a missing entry into an empty
 * string.
 */
#include "foundation/localization/localized_string.h"

#include "foundation/localization/localization_system.h"
#include "platform/core/log.h"

namespace game {

std::string LocalizedString::value() const {
  if (key.empty()) Log::Warning("localisation: a localised text has no key");
  return LocalizationSystem::GetLocalizedValue(key).value_or(std::string());
}

}  // namespace game
