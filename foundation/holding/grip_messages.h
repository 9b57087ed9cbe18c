// Messages of a hand taking and letting go of an item: the hand's owner and the item each receive
// them. "OnGripped" carries the Grabbing hand; "OnDrop" carries it too, or nothing for the owner.
#pragma once
#include <string_view>

namespace game {

inline constexpr std::string_view kGrippedMessage = "OnGripped";
inline constexpr std::string_view kDroppedMessage = "OnDrop";

}  // namespace game
