/*
 * Draws everything from one Mersenne Twister, seeded from the random device on first use;
 * InitState restarts its sequence, so the same seed and call order repeat the same values.
 */
#include "platform/core/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
  static std::mt19937 g{std::random_device{}()};
  return g;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // Closed range: draw on [0, 1] inclusive.
  float t = static_cast<float>(Generator()()) / static_cast<float>(std::mt19937::max());
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Generator());
}

float Random::value() { return Range(0.f, 1.f); }

Vec2 Random::insideUnitCircle() {
  std::uniform_real_distribution<float> d(-1.f, 1.f);
  // Redrawing points from the square's corners keeps the density even over the disc; about 79% of
  // draws pass.
  for (;;) {
    Vec2 p{d(Generator()), d(Generator())};
    if (p.SqrMagnitude() <= 1.f) return p;
  }
}

}  // namespace engine
