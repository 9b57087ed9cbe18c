// MeshCollider: a ray target made of a procedural mesh's triangles, which lie on the mesh's z = 0 plane
// in the object's local space. It shares the mesh with the object's MeshFilter; after the triangle array
// changes, hand the mesh over again (SetSharedMesh) so the cell index that the ray query reads follows.
// Not part of the 2D world: bodies never touch it, only Physics::Raycast (raycast.h) sees it.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshCollider : public Behaviour {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  // Takes the mesh (or none) and rebuilds the cell index: linear in the triangles.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

  // The triangle (its index in the mesh's current triangle array) that holds a local point of the mesh
  // plane, or -1. Reads only the triangles listed in the point's index cell; on a shared edge the lower
  // index wins.
  int TriangleAt(Vec2 localPoint) const;

  void OnEnable() override;
  void OnDisable() override;

  // The enabled colliders on active objects, in the order they were enabled.
  static const std::vector<MeshCollider*>& Enabled();

 private:
  void BuildIndex();
  std::shared_ptr<Mesh> mesh_;
  // Uniform grid over the mesh bounds: triangles of cell c are cellTriangles_[cellStart_[c] ..
  // cellStart_[c + 1]), in increasing index.
  Vec2 gridMin_;
  float cellSize_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<int> cellStart_;
  std::vector<int> cellTriangles_;
};

}  // namespace engine
