// Mesh: procedural triangles in local units, with optional uvs and colours per vertex.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/serial/resource.h"

namespace engine {

class Mesh : public Resource {
 public:
  std::vector<Vec3> vertices;
  // Same length as vertices, or empty (uv 0, white).
  std::vector<Vec2> uv;
  std::vector<Color> colors;
  // Three vertex indices per triangle; out-of-range triangles are skipped when drawn.
  std::vector<int> triangles;

  void Clear();
  // Local bounds of the vertices.
  Bounds bounds() const;
};

}  // namespace engine
