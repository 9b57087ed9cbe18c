/*
 * Clears a disc of texels by computing each column's half height once and mirroring it into all
 * four quadrants.
 */
#include "weapons/pixel_hole.h"

namespace game {

void ClearTexelDisc(Texture2D& texture, Texel c, int r) {
  for (int i = 0; i <= r; ++i) {
    // With r 5 and i 3 this is the root of 16, so the column reaches 4 texels up and down.
    int h = RoundTexel(std::sqrt(static_cast<float>(r * r - i * i)));
    for (int j = 0; j <= h; ++j)
      for (Texel t :
           {Texel{c.x + i, c.y + j}, Texel{c.x - i, c.y + j}, Texel{c.x + i, c.y - j}, Texel{c.x - i, c.y - j}})
        texture.SetPixel32(t.x, t.y, {0, 0, 0, 0});  // writes outside the texture are skipped
  }
}

}  // namespace game
