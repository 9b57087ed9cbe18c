// MeshCreator: diggable ground, a flat mesh laid out as a grid of cells of two triangles each. A dig
// deletes one whole cell by the index of a triangle a ray hit, then rebuilds the mesh's two colliders
// from what is left: the MeshCollider the digger's ray reads and the 2D polygon collider (on the child
// "Collider") that bodies rest on. Every dig's triangle index is recorded in removedTriangles, taken
// against the triangle array as it stood at that dig, so replaying the list on the authored mesh
// restores the dug ground. The live mesh is this object's own copy, made from the authored vertices, uvs
// and triangles when it wakes, or at its first dig when that comes first (a slot restored on a map not
// shown yet); the outline is traced from it then.
#pragma once
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/raycast.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace game {

class MeshCreator : public Behaviour {
 public:
  int vertexIndexToRemove = 0;
  // Grid size: cells for generateMesh, grid points for generateMesh2.
  int Worldx = 0;
  int Worldy = 0;
  Ref<PolygonCollider2D> _collider;
  // The authored mesh (filled by the generators and by getVertices).
  std::vector<Vec3> vertices;
  std::vector<Vec2> uvs;
  std::vector<int> triangles;
  // The triangle index of every dig, in digging order.
  std::vector<int> removedTriangles;

  MeshFilter* GetMeshFilter() const;
  // Adds one when the object has none.
  MeshCollider* GetMeshCollider();
  PolygonCollider2D* GetPolygonCollider2D() const { return _collider.Get(); }
  // The live mesh (and its triangle count), or nullptr (0) before it is made.
  const Mesh* liveMesh() const;
  int triangleCount() const;

  // The digger's entry: records the hit's triangle index and deletes its cell. A hit on another object's
  // collider, or an index outside the current triangle array, changes and records nothing (false).
  bool raycast3D(const RaycastHit& hit);
  // Deletes the cell of triangle hitTri (both its triangles) and rebuilds the colliders; false (nothing
  // changed) when hitTri is outside the current triangle array.
  bool deletePolygonIndex(int hitTri);
  // The same without the collider rebuild, for many deletions in a row (then updateColliderEdges once).
  bool deletePolygonDontUpdateColliders(int hitTri);
  void updateColliderEdges();
  // First vertex equal to v (closer than 0.00001), or -1.
  int findVertex(Vec3 v) const;
  // First triangle other than notTriIndex with both points among its corners, or -1.
  int findTriangle(Vec3 v1, Vec3 v2, int notTriIndex) const;
  // Removes two triangles (index2 may be -1: one triangle), with or without the collider rebuild.
  void DeletePolygon(int index1, int index2);
  void DeletePolygonDontUpdateColliders(int index1, int index2);

  // Authoring ("Get Mesh Data", "Add Missing References" and the generators); the game never runs them.
  void getVertices();
  void InitDatas();
  // (Worldx + 1) by (Worldy + 1) grid points, Worldx by Worldy cells, uvs 0..1.
  void generateMesh();
  // Worldx by Worldy grid points, (Worldx - 1) by (Worldy - 1) cells, uvs in grid units; fills the fields.
  void generateMesh2();

  void Awake() override;

  template <class V> void Visit(V& v) {
    v("vertexIndexToRemove", vertexIndexToRemove);
    v("Worldx", Worldx);
    v("Worldy", Worldy);
    v("_collider", _collider);
    v("vertices", vertices);
    v("uvs", uvs);
    v("triangles", triangles);
    v("removedTriangles", removedTriangles);
  }

 private:
  Mesh* mesh() const;
  void EnsureLiveMesh();
  void SetLiveMesh(std::shared_ptr<Mesh> mesh);
  bool liveMeshMade_ = false;
};

}  // namespace game
