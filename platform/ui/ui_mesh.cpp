/*
 * Appends shapes to shared vertex and index lists, so many shapes can be gathered in one mesh.
 */
#include "platform/ui/ui_mesh.h"

namespace engine {

void UiMesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
  // Indices count from the vertices already present: a quad added after four vertices uses 4, 5, 6
  // and 4, 6, 7.
  int base = static_cast<int>(vertices.size());
  vertices.push_back({{min.x, min.y}, color, {uvMin.x, uvMin.y}});
  vertices.push_back({{min.x, max.y}, color, {uvMin.x, uvMax.y}});
  vertices.push_back({{max.x, max.y}, color, {uvMax.x, uvMax.y}});
  vertices.push_back({{max.x, min.y}, color, {uvMax.x, uvMin.y}});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

}  // namespace engine
