// Texel arithmetic shared by the sprites that are holed pixel by pixel.
#pragma once
#include <cmath>

#include "foundation/game_namespace.h"
#include "platform/render/texture_2d.h"

namespace game {

struct Texel {
  int x = 0, y = 0;
  bool operator==(const Texel&) const = default;
};

// The nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
inline int RoundTexel(float v) { return static_cast<int>(std::nearbyint(v)); }

// Sets the disc of radius r around c to transparent black, column by column (each column's half height
// rounded); texels outside the texture are skipped. The caller applies the texture.
void ClearTexelDisc(Texture2D& texture, Texel c, int r);

}  // namespace game
