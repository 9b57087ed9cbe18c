/*
 * Empties a mesh and measures its vertices.
 */
#include "platform/render/mesh.h"

namespace engine {

void Mesh::Clear() {
  vertices.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
}

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  // Seeded with a real vertex, so the origin isn't included by accident.
  Bounds b{Vec2(vertices[0]), {}};
  for (const Vec3& v : vertices) b.Encapsulate(Vec2(v));
  return b;
}

}  // namespace engine
