// Clipping of triangles against convex polygons (sprite masks), keeping colours and uvs interpolated.
#pragma once
#include <vector>

#include "platform/render/screen_draw_list.h"

namespace engine {

// A convex mask outline in world units, counter-clockwise.
struct MaskShape {
  std::vector<Vec2> corners;
};

namespace internal {

// Triangles (three vertices each) of the part of the triangle a-b-c inside (or outside) the masks.
// Inside: inside any mask. Outside: outside every mask.
std::vector<Vertex2D> ClipTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                                   const std::vector<MaskShape>& masks, bool inside);

}  // namespace internal
}  // namespace engine
