// WorldBatch: where renderers put their triangles, in world units, during a camera's pass.
// The batch applies the material look, sprite masks and the camera's projection.
#pragma once
#include <vector>

#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_draw_list.h"
#include "platform/render/texture_2d.h"

namespace engine {

struct MaskShape;

class WorldBatch {
 public:
  // Starts a group of triangles with one texture (nullptr: vertex colours only) and look.
  void Begin(const Texture2D* texture, const MaterialLook& look, SpriteMaskInteraction mask);
  // Adds a vertex (world position, colour before the look, uv with a bottom-left origin); returns its index
  // within the group.
  int AddVertex(Vec2 world, Color color, Vec2 uv = {});
  void AddTriangle(int a, int b, int c);
  // Two triangles a-b-c, a-c-d.
  void AddQuad(int a, int b, int c, int d);
  // Draws the group.
  void End();

  // Engine internal: the camera's projection (world → target pixels, y down) and the active masks.
  Affine2D worldToPixels;
  const std::vector<MaskShape>* masks = nullptr;
  // Engine internal: the camera's view (world units). Textured triangles reaching past it are cut to the
  // whole texels that cover it: SDL's software renderer misplaces the texture of a quad it has to clip (a
  // scaled copy) and rounds every vertex's texture coordinate to a whole texel, so tiled layers showed
  // seams when zoomed in.
  void SetViewClip(const Bounds& view);

 private:
  const Texture2D* texture_ = nullptr;
  MaterialLook look_;
  SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
  std::vector<Vertex2D> vertices_;
  std::vector<int> indices_;
  Bounds view_;
  void ClipToView();
  // Cuts the group's triangles to the masks (inside or outside), making it a plain triangle list.
  void Clip(const std::vector<MaskShape>& shapes, bool inside);
};

}  // namespace engine
