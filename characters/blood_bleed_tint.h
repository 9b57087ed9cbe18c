// The tint of a bleeding effect: the material of the BloodBleed renderer inside it takes the segment's
// blood colour.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace game {

// Does nothing for a missing effect or one without a BloodBleed renderer.
void TintBloodBleed(GameObject* bleed, Color color);

}  // namespace game
