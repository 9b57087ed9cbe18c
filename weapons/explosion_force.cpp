/*
 * Turns an explosion into forces on a single body, using one linear fall-off for the radial part.
 */
#include "weapons/explosion_force.h"

#include <algorithm>

#include "platform/physics/rigidbody2d.h"

namespace game {

namespace {
constexpr float kZeroDistance = 0.00001f;
}

float ExplosionWear(float distance, float explosionRadius) {
  if (explosionRadius <= 0) return 0;
  // With radius 10, distance 5 gives 0.5, while distance 15 gives -0.5 and is clamped to 0.
  return std::clamp(1 - distance / explosionRadius, 0.f, 1.f);
}

void AddExplosionForce(Rigidbody2D* body, float explosionForce, Vec3 explosionPosition, float explosionRadius) {
  if (!body) return;
  Vec2 offset = body->position() - Vec2(explosionPosition);
  float d = offset.Magnitude();
  if (d <= kZeroDistance) return;
  body->AddForce(offset / d * (explosionForce * ExplosionWear(d, explosionRadius)));
}

void AddExplosionForce(Rigidbody2D* body, float explosionForce, Vec3 explosionPosition, float explosionRadius,
                       float upliftModifier) {
  if (!body) return;
  AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius);
  if (explosionRadius <= 0) return;
  // Distance plays no part here: force 100, uplift 2 and radius 10 push down with 80 anywhere. An
  // uplift above the radius turns the push upward.
  body->AddForce(Vec2(0, -1) * (explosionForce * (1 - upliftModifier / explosionRadius)));
}

}  // namespace game
