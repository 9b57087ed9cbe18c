// Upright rectangles inside triangle lists: SDL's software renderer copies a rectangle with a blit but
// fills a triangle pixel by pixel, so quads go to SDL as rectangle copies wherever they can.
#pragma once
#include <SDL.h>

#include <optional>

namespace engine::internal {

struct RectQuad {
  // Target pixels (y down), x0 < x1 and y0 < y1.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Texture coordinates (0..1, y down) at the corners (x0, y0) and (x1, y1); u0 > u1 is mirrored.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  SDL_Color color{255, 255, 255, 255};
};

// The rectangle that triangles (t[0], t[1], t[2]) and (t[3], t[4], t[5]) cover together, when they are
// its two halves split along a diagonal, in one colour, with texture coordinates along its axes. Corners
// may be off by less than half a pixel (a sprite turned that little covers the same pixels).
std::optional<RectQuad> AsRectQuad(const SDL_Vertex* vertices, const int* t);

// The upright rectangle a run of count / 3 triangles tiles, when they are in one colour, cover their
// bounds exactly (their areas add up to it) and map texture coordinates along its axes: a sprite's mesh
// cut into more than two triangles. SDL maps each triangle from its corners' whole texels, so for a
// textureWidth × textureHeight texture (0 × 0: none) every vertex must sit on a whole texel for one copy to match.
std::optional<RectQuad> AsTiledRect(const SDL_Vertex* vertices, const int* indices, int count, int textureWidth,
                                    int textureHeight);

// The quad on the grid SDL's software renderer puts triangles on: corners truncated to whole pixels and
// texture coordinates to whole texels of a width × height texture (0 × 0: none), so copies land on
// exactly the pixels its triangles did.
RectQuad SnapToPixels(const RectQuad& q, int width, int height);

// Whole target pixels a rectangle covers (pixel centres inside it), as SDL_Rect; may be empty.
SDL_Rect CoveredPixels(const RectQuad& q);

// The part of a quad inside clip as one rectangle copy: target pixels and, for a texture of the given
// size (0 × 0: none), the texels that land on them, mirrored as the flip says.
struct RectCopy {
  SDL_Rect src{0, 0, 0, 0}, dst{0, 0, 0, 0};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
};
// nullopt when the quad covers no pixel of clip.
std::optional<RectCopy> ClipRectQuad(const RectQuad& q, int textureWidth, int textureHeight, const SDL_Rect& clip);

}  // namespace engine::internal
