// Team: the side a character fights for; members of one team may be kept from hurting each other.
#pragma once

namespace game {

enum class Team { None = 0, Red = 1, Green = 2, Yellow = 3 };

}  // namespace game
