// Smooth 2D gradient noise.
#pragma once

namespace engine::Mathf {

// Perlin noise at (x, y), in [0, 1]; 0.5 at whole-number points, repeating every 256 units.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
