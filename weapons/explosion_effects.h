// What a blast shows besides its push: the marks around it and a copy of its effect, removed later.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
}

namespace game {

class GrenadeHitControl;

// Blast marks of radius around the point, when there is a control.
void LayBlastMarks(GrenadeHitControl* control, Vec2 position, float radius);
// A copy of the effect at the point, removed after lifetime seconds (kept with lifetime 0), scaled by
// scale in every axis; nothing without an effect.
void SpawnBlastEffect(const GameObject* effect, Vec3 position, float scale, float lifetime);

}  // namespace game
