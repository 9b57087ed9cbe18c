// Triangles of one graphic in its local space (canvas units, pivot at the origin).
#pragma once
#include <vector>

#include "platform/render/screen_draw_list.h"

namespace engine {

struct UiMesh {
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // An axis-aligned quad with its texture rectangle.
  void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
  void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c);
};

}  // namespace engine
