// AddExplosionForce: a radial push on one body that falls off linearly from the explosion point to
// zero at the radius. The fall-off is clamped to [0, 1], so nothing beyond the radius is pulled in; a
// negative force (the black hole) draws bodies toward the point instead.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/math.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

// The fall-off at distance d: 1 at the point, 0 at and beyond the radius.
float ExplosionWear(float distance, float explosionRadius);
void AddExplosionForce(Rigidbody2D* body, float explosionForce, Vec3 explosionPosition, float explosionRadius);
// The same push, then a second force straight down of explosionForce × (1 - upliftModifier / radius).
void AddExplosionForce(Rigidbody2D* body, float explosionForce, Vec3 explosionPosition, float explosionRadius,
                       float upliftModifier);

}  // namespace game
