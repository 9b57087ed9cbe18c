// Quads kept at the size, mirroring and tint they are drawn at, for SDL's software renderer: it blends a
// rectangle of the texture's own size with a plain blit, but a scaled, mirrored or tinted one through
// temporary surfaces and slower per-pixel paths on every draw. Each such quad is made once, then blitted.
#pragma once
#include <SDL.h>

#include "platform/render/internal/rect_quad.h"
#include "platform/render/internal/turned_quad.h"
#include "platform/render/texture_2d.h"

namespace engine::internal {

// The pixels covered (CoveredPixels of q) as q shows texture (or its silhouette: white with the texture's
// alpha) times q's colour, each the texel under the pixel's centre, as SDL's triangle rasteriser samples.
// Made on first use and kept while drawn; nullptr when too large to keep (draw it directly).
SDL_Texture* ReadyCopy(SDL_Renderer* r, const Texture2D& texture, bool silhouette, const RectQuad& q,
                       const SDL_Rect& covered);
// The pixels of TurnedRaster(turn.quad).Bounds() as the turned quad shows texture (or its silhouette) times its
// colour, transparent outside it, each the texel under the pixel's centre. Kept like the upright copies,
// one for every grid point of SnapTurn whatever whole pixel the quad lands on; nullptr when too large.
SDL_Texture* TurnedCopy(SDL_Renderer* r, const Texture2D& texture, bool silhouette, const SnappedTurn& turn);
// The pixels `area` of a run of triangles that tiles an upright rectangle without overlap, as SDL's own
// triangle path fills them (each triangle maps its corners' whole texels), drawn once into a kept copy.
// A copy is made only for a run drawn the same way two frames in a row (a moving one stays triangles);
// No copy until then, or when too large. Leaves the current target, its clip and the texture's modes as
// they were. `opaque`: every pixel of the copy is (an opaque texture that covers the whole area).
struct RunCopyResult {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
};
RunCopyResult RunCopy(SDL_Renderer* r, SDL_Texture* texture, uint64_t stamp, bool opaqueTexture,
                      const SDL_Vertex* vertices, const int* indices, int count, const SDL_Rect& area);
// Ends a frame: frees the copies no frame has drawn for a while.
void AgeReadyCopies();
// Number of copies kept for the current renderer.
int ReadyCopyCount();

}  // namespace engine::internal
