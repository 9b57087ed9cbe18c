// Upper-casing of UTF-8 text for the game's languages (Latin with its accents and Vietnamese letters,
// Greek, Cyrillic); scripts without case pass through unchanged, as do malformed bytes.
#pragma once
#include <string>
#include <string_view>

#include "foundation/game_namespace.h"

namespace game {

std::string ToUpperText(std::string_view text);

}  // namespace game
