/*
 * Handles a particle's collision in world space, whatever space it is simulated in, then writes
 * the result back in its own space. Step calls it after moving the particle and delivers the
 * collected hits later.
 */
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particle_system.h"

namespace engine {

// Sweeps the particle's step with a ray against the colliders of collision.collidesWith (triggers
// excluded), records the hit and bounces the particle off the surface.
void ParticleSystem::Collide(Particle& p, Vec2 from,
                             std::vector<std::pair<Ref<GameObject>, ParticleCollisionEvent>>& hits) {
  const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
  Transform* t = transform();
  Vec2 a = world ? from : t->TransformPoint(from);
  Vec2 b = world ? p.position : t->TransformPoint(p.position);
  Vec2 d = b - a;
  float len = d.Magnitude();
  // Too short a step has no usable direction, and d / len could divide by zero.
  if (len < 1e-6f) return;
  RaycastHit2D hit = Physics2D::Raycast(a, d / len, ContactFilter2D{collision.collidesWith, false}, len);
  Collider2D* col = hit.colliderPtr();
  if (!col) return;
  Vec2 v = world ? p.velocity : t->TransformVector(p.velocity);
  hits.push_back({col->gameObject(), {hit.point, hit.normal, v, col}});

  // vn is negative when moving into the surface, so subtracting it sends the particle outwards.
  // With v = (3, -4), normal (0, 1), dampen 0.2 and bounce 0.3, out is (2.4, 1.2).
  float vn = Vec2::Dot(v, hit.normal);
  Vec2 tangent = v - hit.normal * vn;
  Vec2 out = tangent * (1 - collision.dampen) - hit.normal * (vn * collision.bounce);
  // Lifted slightly so the next sweep doesn't start on the surface.
  Vec2 pos = hit.point + hit.normal * 0.01f;
  p.remainingLifetime -= p.startLifetime * collision.lifetimeLoss;
  if (out.Magnitude() < collision.minKillSpeed) p.remainingLifetime = 0;
  p.velocity = world ? out : t->InverseTransformVector(out);
  p.position = world ? pos : t->InverseTransformPoint(pos);
}

}  // namespace engine
