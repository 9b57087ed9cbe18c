// SetPolygonCollider3D: traces the outline of a flat mesh into a 2D polygon collider, one path per
// boundary loop (the outer rim, the rim of each hole and of each island), so the collider's even-odd
// rule keeps holes open. Linear in the mesh: boundary edges are paired through a hash of vertex pairs and
// chained through the edges that leave each vertex.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/math.h"

namespace engine {
class Mesh;
class MeshFilter;
class PolygonCollider2D;
}  // namespace engine

namespace game {

class SetPolygonCollider3D {
 public:
  // When collider exists, traces meshReference's mesh into the first polygon collider on its object or
  // children.
  static void UpdatePolygonColliders(PolygonCollider2D* collider, MeshFilter* meshReference);
  // Traces the filter's mesh into the first polygon collider on its object or children; a filter without
  // a mesh logs a warning and leaves the collider as it was.
  static void UpdatePolygonCollider2D(MeshFilter* meshFilter);
  // The boundary loops of a mesh: (x, y) of the vertices in the mesh's local space, each loop closed
  // implicitly and free of consecutive repeated points, running the way the triangles wind. Where two
  // loops touch at one vertex they are traced apart. Triangles with an index outside the vertex
  // array are skipped.
  static std::vector<std::vector<Vec2>> BoundaryLoops(const Mesh& mesh);
};

}  // namespace game
