// ExplosiveUtils: the explosion service. Each operation finds the bodies an explosion at a point
// reaches and pushes, damages, ignites or dissolves them, and sets off the explosives among them after
// a delay that grows with their distance (chain reactions). The damaging and the igniting explosion
// compute the per-body kick on the worker pool; everything that touches the scene stays on the main
// thread, and every operation returns only when it is done.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/math.h"

namespace game {

class Explosive;

struct ExplosiveUtils {
  // Forces at or above this destroy blocks outright and wreck vehicles.
  static constexpr float kDestroyForce = 1500;

  // A push away from the point (a negative force pulls), and the chain delay of explosives in range.
  static void ExplodeAtPoint(Vec2 position, float radius, float force);
  // The black-hole tool: works from the colliders in the circle (every layer but "Bone"), once per
  // collider, whatever the items' shouldReactToWorld; the caller passes a negative force.
  static void ExplodeAtPointblackHole(Vec2 position, float radius, float force);
  // The grenade: damages characters (the damage shared by their segments) and blocks, wrecks
  // vehicles at kDestroyForce, and replaces each body's velocity by a kick away from the point.
  static void ExplodeAtPointAndTakeHealth(Vec2 position, float radius, float force, float damage);
  // The barrel: as the grenade, but characters' segments are also set on fire, vehicles keep the
  // whole kick and explosives are set off at any force.
  static void ExplodeAtPointAndIgnite(Vec2 position, float radius, float force, float damage);
  // Acid: pushes harder the farther a body lies; above force 100 it wounds and dissolves characters
  // and blocks.
  static void ExplodeAtPointAndDissolveWithAcid(Vec2 position, float radius, float force, float damage);

  // Seconds before an explosive at this distance from a blast goes off: distance / 10 in [0.2, 3].
  static float ChainDelay(float distance);
};

}  // namespace game
