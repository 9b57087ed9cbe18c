// Turned quads inside triangle lists: SDL's software renderer fills triangles pixel by pixel on every
// draw, so a turned sprite is drawn once into a kept copy the size of its bounds, then blitted upright.
#pragma once
#include <SDL.h>

#include <optional>

namespace engine::internal {

// A parallelogram in target pixels (y down) whose texture coordinates run along its edges: the corner
// at `origin` shows (u0, v0); along `alongU` u runs to u1, along `alongV` v runs to v1.
struct TurnedQuad {
  SDL_FPoint origin{0, 0}, alongU{0, 0}, alongV{0, 0};
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  SDL_Color color{255, 255, 255, 255};
};

// The parallelogram that triangles (t[0], t[1], t[2]) and (t[3], t[4], t[5]) cover together, when they
// are its halves split along a diagonal, in one colour, with texture coordinates along its edges.
std::optional<TurnedQuad> AsTurnedQuad(const SDL_Vertex* vertices, const int* t);

// Grid points of a quad's centre in one pixel, along each axis.
inline constexpr int kTurnCentreSteps = 4;
// The quad with its centre, edge lengths and edge angles on a grid fine enough that no corner moves by
// more than a third of a pixel, so a quad that wobbles a little keeps landing on the same kept copy.
// `grid` names the grid point (equal grids: equal quads up to a whole-pixel move).
struct SnappedTurn {
  TurnedQuad quad;
  int grid[6] = {0, 0, 0, 0, 0, 0};
};
SnappedTurn SnapTurn(const TurnedQuad& q);

// The quad's two triangles as SDL's software renderer fills them: corners rounded down to whole pixels,
// each triangle with its own mapping of pixel centres to texture coordinates.
class TurnedRaster {
 public:
  explicit TurnedRaster(const TurnedQuad& q);
  // Whole target pixels whose centres may lie inside the quad; may be empty.
  SDL_Rect Bounds() const;
  // Where the centre of target pixel (x, y) falls, as texture coordinates; false outside the quad.
  bool TexCoord(int x, int y, float& u, float& v) const;

 private:
  // A triangle from corner `from` along edges a and b, which add da to u and db to v.
  struct Half {
    SDL_FPoint from, a, b;
    float u, v, du, dv;
    bool At(float x, float y, float& u, float& v, bool closed) const;
  };
  Half first_, second_;
};

}  // namespace engine::internal
