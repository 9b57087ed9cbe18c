// ExplosionJob: the per-body kick of a damaging or igniting explosion, over plain arrays copied from
// the bodies on the main thread. Execute touches only its own index, so the loop runs on workers.
#pragma once
#include <cstddef>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/math.h"

namespace game {

struct ExplosionJob {
  Vec3 explosionPosition;
  float explosionForce = 0;
  float explosionRadius = 0;
  std::vector<Vec3> objectPositions;
  // Seeded by the caller; the loop adds the outward kick.
  std::vector<Vec3> objectVelocities;
  // Above 0 for every entry: only dynamic bodies with mass are listed.
  std::vector<float> objectMasses;

  // Adds to velocity i a kick away from the point, |1 - d / radius| × force / mass, nothing beyond
  // the radius or at the point itself.
  void Execute(std::size_t index);
  // Execute over every index, on the worker pool (serially below its limit).
  void Run();
  void RunSerial();
};

}  // namespace game
