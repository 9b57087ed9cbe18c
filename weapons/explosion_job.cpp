/*
 * Applies a blast to arrays of bodies, one index at a time, through the same Execute whether run
 * in parallel or serially.
 */
#include "weapons/explosion_job.h"

#include <cmath>

#include "platform/jobs/parallel_for.h"

namespace game {

namespace {
constexpr float kZeroDistance = 0.00001f;
}

void ExplosionJob::Execute(std::size_t index) {
  Vec3 offset = objectPositions[index] - explosionPosition;
  float d = offset.Magnitude();
  // Also keeps a zero radius out of the divisions below.
  if (d > explosionRadius || d <= kZeroDistance) return;
  // The absolute value makes a negative force kick outward too.
  float w = std::abs((1 - d / explosionRadius) * explosionForce);
  objectVelocities[index] += offset / d * (w / objectMasses[index]);
}

void ExplosionJob::Run() {
  ParallelFor::Run(objectPositions.size(), [this](std::size_t i) { Execute(i); });
}

void ExplosionJob::RunSerial() {
  ParallelFor::RunSerial(objectPositions.size(), [this](std::size_t i) { Execute(i); });
}

}  // namespace game
