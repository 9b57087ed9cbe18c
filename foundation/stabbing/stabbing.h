// Stabbing: the payload of "Stabbed", "Lodged" and "Unstabbed".
#pragma once
#include <string_view>

#include "foundation/game_namespace.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class PhysicalItem;

struct Stabbing {
  Ref<PhysicalItem> stabber;
  Ref<PhysicalItem> victim;
  Vec2 normal;
  // World space.
  Vec2 point;
};

// To the victim and the stabber when a stab lodges, with a Stabbing.
inline constexpr std::string_view kStabbedMessage = "Stabbed";
inline constexpr std::string_view kLodgedMessage = "Lodged";
// To the victim when a stab comes out, with a Stabbing.
inline constexpr std::string_view kUnstabbedMessage = "Unstabbed";
// To the stabber when a stab comes out, with its penetration.
inline constexpr std::string_view kDislodgedMessage = "Dislodged";

}  // namespace game
