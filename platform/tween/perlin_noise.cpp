/*
 * Computes smooth noise from a fixed table, so a point gives the same value on each run.
 * PerlinNoise finds the grid cell of the point, hashes its four corners through Permutation, takes
 * the Gradient of each corner and blends the four by Fade weights.
 */
#include "platform/tween/perlin_noise.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/math.h"

namespace engine::Mathf {
namespace {
// A fixed shuffle of 0..255, doubled so lookups need no wrap.
const std::array<uint8_t, 512>& Permutation() {
  static const std::array<uint8_t, 512> p = [] {
    std::array<uint8_t, 512> out{};
    for (int i = 0; i < 256; ++i) out[i] = static_cast<uint8_t>(i);
    uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
      state = state * 1664525u + 1013904223u;
      // The shift skips the low bits, which repeat quickly in this kind of generator.
      std::swap(out[i], out[(state >> 8) % static_cast<uint32_t>(i + 1)]);
    }
    for (int i = 0; i < 256; ++i) out[256 + i] = out[i];
    return out;
  }();
  return p;
}

// Slope and curvature are 0 at both ends, so neighbouring cells join without creases.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Gradient(uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}
}  // namespace

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const auto& p = Permutation();
  float fx = std::floor(x), fy = std::floor(y);
  // The mask works for negatives too: x = -0.25 has floor -1, cell 255 and offset 0.75.
  int xi = static_cast<int>(static_cast<int64_t>(fx) & 255), yi = static_cast<int>(static_cast<int64_t>(fy) & 255);
  float xf = x - fx, yf = y - fy;
  float u = Fade(xf), v = Fade(yf);
  // The largest index is 255 + 255 + 1 = 511, the last entry of the table.
  uint8_t aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
  float bottom = LerpUnclamped(Gradient(aa, xf, yf), Gradient(ba, xf - 1, yf), u);
  float top = LerpUnclamped(Gradient(ab, xf, yf - 1), Gradient(bb, xf - 1, yf - 1), u);
  return Clamp01((LerpUnclamped(bottom, top, v) + 1) / 2);
}

}  // namespace engine::Mathf
