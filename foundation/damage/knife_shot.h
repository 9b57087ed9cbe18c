// KnifeShot: the record delivered with the message "OnHitWithKnife".
#pragma once
#include <string_view>

#include "foundation/game_namespace.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class Knife;

struct KnifeShot {
  KnifeShot() = default;
  KnifeShot(Ref<Knife> knife, Vec2 hitPoint) : knife(knife), hitPoint(hitPoint) {}

  Ref<Knife> knife;  // the knife that struck
  Vec2 hitPoint;     // point of the struck collider nearest to the knife, world space
};

// Sent to the object of the struck collider, with a KnifeShot.
inline constexpr std::string_view kHitWithKnifeMessage = "OnHitWithKnife";

}  // namespace game
