/*
 * Cuts grid cells out of a private mesh copy and keeps a 3D and a 2D collider in step with it. A
 * deletion starts from one triangle, finds its partner across the longest side, and rebuilds the
 * index array without the two; the vertices stay, so vertex indices keep their meaning while
 * triangle indices shift. Access goes through mesh(), which yields null until SetLiveMesh has run,
 * so a mesh still shared with other objects is not edited. A run of deletions has to end with
 * updateColliderEdges, which hands the result to both colliders.
 */
#include "weapons/mesh_creator.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/serial/type_registry.h"
#include "weapons/set_polygon_collider3d.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MeshCreator);

namespace {
// Compares squared distance with the square of 0.00001, which saves the square root.
bool SamePoint(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 9.99999944e-11f;
}
float Length(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
}  // namespace

void MeshCreator::Awake() { EnsureLiveMesh(); }

// Does its work once. Without a filter, or with neither authored vertices nor a filter mesh, the
// flag stays false and a later call tries again. Authored arrays take precedence over the mesh in
// the filter.
void MeshCreator::EnsureLiveMesh() {
  MeshFilter* filter = GetMeshFilter();
  if (liveMeshMade_ || !filter) return;
  auto live = std::make_shared<Mesh>();
  if (!vertices.empty()) {
    live->vertices = vertices;
    live->uv = uvs;
    live->triangles = triangles;
  } else if (filter->mesh) {
    *live = *filter->mesh;  // never dig a mesh that another object shares
    // The assignment above brings the source's resource path along, and that path does not
    // describe a copy that digs will change.
    live->resourcePath.clear();
  } else {
    return;
  }
  SetLiveMesh(std::move(live));
  // A missing 2D collider is passed over silently here, while updateColliderEdges logs it.
  if (_collider) SetPolygonCollider3D::UpdatePolygonColliders(_collider.Get(), filter);
}

MeshFilter* MeshCreator::GetMeshFilter() const { return GetComponent<MeshFilter>(); }

MeshCollider* MeshCreator::GetMeshCollider() {
  auto* c = GetComponent<MeshCollider>();
  return c ? c : gameObject()->AddComponent<MeshCollider>();
}

Mesh* MeshCreator::mesh() const {
  MeshFilter* f = liveMeshMade_ ? GetMeshFilter() : nullptr;
  return f ? f->mesh.get() : nullptr;
}
const Mesh* MeshCreator::liveMesh() const { return mesh(); }
int MeshCreator::triangleCount() const {
  const Mesh* m = mesh();
  return m ? int(m->triangles.size() / 3) : 0;
}

// The filter and the mesh collider hold the same Mesh object, so an edit to its triangle array
// reaches both. The filter gets its copy of the pointer first because the move on the last line
// empties the parameter.
void MeshCreator::SetLiveMesh(std::shared_ptr<Mesh> live) {
  liveMeshMade_ = true;
  if (MeshFilter* f = GetMeshFilter()) f->mesh = live;
  GetMeshCollider()->SetSharedMesh(std::move(live));
}

// A hit without a collider passes the ownership test and is judged by its index alone. The index
// is recorded only once the deletion has succeeded. Indices shift after each dig: in a strip of
// two cells, removing triangles 0 and 1 turns the other cell's 2 and 3 into 0 and 1, so the record
// is meaningful only in its original order.
bool MeshCreator::raycast3D(const RaycastHit& hit) {
  const MeshCollider* c = hit.collider.Get();
  if (c && c->gameObject() != gameObject()) return false;
  if (!deletePolygonDontUpdateColliders(hit.triangleIndex)) return false;
  removedTriangles.push_back(hit.triangleIndex);
  updateColliderEdges();
  return true;
}

// Unlike raycast3D, this leaves removedTriangles alone, so the deletion is not part of the dig
// record.
bool MeshCreator::deletePolygonIndex(int hitTri) {
  if (!deletePolygonDontUpdateColliders(hitTri)) return false;
  updateColliderEdges();
  return true;
}

// Makes the live mesh first, so it also works before Awake. The index check refuses -1, the value
// a missed ray gives, and the corner check refuses triangles that point outside the vertex array.
bool MeshCreator::deletePolygonDontUpdateColliders(int hitTri) {
  EnsureLiveMesh();
  Mesh* m = mesh();
  if (!m || hitTri < 0 || hitTri >= int(m->triangles.size() / 3)) return false;
  const int* corner = &m->triangles[3 * size_t(hitTri)];
  for (int k = 0; k < 3; ++k)
    if (corner[k] < 0 || size_t(corner[k]) >= m->vertices.size()) return false;
  const Vec3 a = m->vertices[size_t(corner[0])], b = m->vertices[size_t(corner[1])], c = m->vertices[size_t(corner[2])];
  const float ab = Length(a, b), ac = Length(a, c), bc = Length(b, c);
  // The cell's diagonal is the triangle's longest side.
  Vec3 end0 = b, end1 = c;
  // In a unit cell the sides measure 1, 1 and about 1.414. A generateMesh triangle (0,0), (0,1),
  // (1,0) has bc longest and keeps the default ends; a generateMesh2 triangle (0,0), (0,1), (1,1)
  // has ac longest and takes the third branch. When no side is strictly longest, b and c stay.
  if (ab > ac && ab > bc) {
    end0 = a;
    end1 = b;
  } else if (ac > ab && ac > bc) {
    end0 = a;
    end1 = c;
  }
  const int v0 = findVertex(end0), v1 = findVertex(end1);
  if (v0 >= 0) end0 = m->vertices[size_t(v0)];
  if (v1 >= 0) end1 = m->vertices[size_t(v1)];
  // When no other triangle has both ends, findTriangle gives -1, which matches no triangle below,
  // so only the hit one goes and the call still succeeds.
  DeletePolygonDontUpdateColliders(hitTri, findTriangle(end0, end1, hitTri));
  return true;
}

void MeshCreator::updateColliderEdges() {
  EnsureLiveMesh();
  Mesh* m = mesh();
  // Deletions change the mesh in place, so the same pointer is set again to pass the new triangles
  // on. This happens before the 2D check, so the mesh collider is refreshed even when the outline
  // is not.
  GetMeshCollider()->SetSharedMesh(m ? GetMeshFilter()->mesh : nullptr);
  if (!_collider) {
    Log::Warning(name(), ": diggable ground without its \"Collider\"; the outline is not rebuilt");
    return;
  }
  SetPolygonCollider3D::UpdatePolygonColliders(_collider.Get(), GetMeshFilter());
}

int MeshCreator::findVertex(Vec3 v) const {
  const Mesh* m = mesh();
  if (!m) return -1;
  for (size_t i = 0; i < m->vertices.size(); ++i)
    if (SamePoint(m->vertices[i], v)) return int(i);
  return -1;
}

// Corners are matched by position rather than by vertex index, so two triangles count as
// neighbours even when each has its own copies of the shared vertices. Corner indices outside the
// array are ignored.
int MeshCreator::findTriangle(Vec3 v1, Vec3 v2, int notTriIndex) const {
  const Mesh* m = mesh();
  if (!m) return -1;
  const size_t n = m->vertices.size();
  for (size_t t = 0; t < m->triangles.size() / 3; ++t) {
    if (int(t) == notTriIndex) continue;
    bool has1 = false, has2 = false;
    for (int k = 0; k < 3; ++k) {
      const int i = m->triangles[3 * t + size_t(k)];
      if (i < 0 || size_t(i) >= n) continue;
      has1 = has1 || SamePoint(m->vertices[size_t(i)], v1);
      has2 = has2 || SamePoint(m->vertices[size_t(i)], v2);
    }
    if (has1 && has2) return int(t);
  }
  return -1;
}

void MeshCreator::DeletePolygon(int index1, int index2) {
  DeletePolygonDontUpdateColliders(index1, index2);
  updateColliderEdges();
}

// Does nothing before the live mesh exists. The survivors keep their order and close the gaps:
// after removing 2 and 3, triangle 5 becomes 3.
void MeshCreator::DeletePolygonDontUpdateColliders(int index1, int index2) {
  Mesh* m = mesh();
  if (!m) return;
  std::vector<int> kept;
  kept.reserve(m->triangles.size());
  for (size_t t = 0; t < m->triangles.size() / 3; ++t) {
    if (int(t) == index1 || int(t) == index2) continue;
    kept.insert(kept.end(), m->triangles.begin() + long(3 * t), m->triangles.begin() + long(3 * t + 3));
  }
  m->triangles = std::move(kept);
}

// ---- authoring ----

void MeshCreator::getVertices() {
  MeshFilter* f = GetMeshFilter();
  if (!f || !f->mesh) return;
  // Once the live mesh is in place, the filter holds that one, so after digs this copies the dug
  // state into the authored fields.
  vertices = f->mesh->vertices;
  uvs = f->mesh->uv;
  triangles = f->mesh->triangles;
}

void MeshCreator::InitDatas() {
  if (_collider) return;
  auto* child = new GameObject("Collider");
  // The child takes over the ground's tag and layer, so checks on either treat the outline like
  // the ground itself.
  child->tag = gameObject()->tag;
  child->layer = gameObject()->layer;
  child->transform()->SetParent(transform(), false);
  _collider = child->AddComponent<PolygonCollider2D>();
}

void MeshCreator::generateMesh() {
  auto m = std::make_shared<Mesh>();
  const int w = std::max(Worldx, 0), h = std::max(Worldy, 0);
  for (int i = 0; i <= h; ++i)
    for (int j = 0; j <= w; ++j) {
      m->vertices.push_back({float(j), float(i), 0});
      // A grid of zero width or height still has one column or row of points; the tests avoid
      // dividing by zero for it.
      m->uv.push_back({w ? float(j) / float(w) : 0.f, h ? float(i) / float(h) : 0.f});
    }
  for (int r = 0; r < h; ++r)
    for (int k = 0; k < w; ++k) {
      // Rows hold w + 1 points. With w = 2, the cell at r = 1, k = 1 has a = 4 and yields
      // triangles 4, 7, 5 and 5, 7, 8, which share the diagonal 5 to 7.
      const int a = r * (w + 1) + k;
      m->triangles.insert(m->triangles.end(), {a, a + w + 1, a + 1, a + 1, a + w + 1, a + w + 2});
    }
  SetLiveMesh(std::move(m));
  updateColliderEdges();
}

void MeshCreator::generateMesh2() {
  auto m = std::make_shared<Mesh>();
  const int w = std::max(Worldx, 0), h = std::max(Worldy, 0);
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      m->vertices.push_back({float(j), float(i), 0});
      m->uv.push_back({float(j), float(i)});
    }
  for (int j = 0; j < w * h; ++j) {
    // Points in the last row or column have no neighbour to form a cell with. For w = 3 and h = 2
    // only points 0 and 1 start cells; point 1 yields 1, 4, 5 and 1, 5, 2.
    if (j / w == h - 1 || j % w == w - 1) continue;
    m->triangles.insert(m->triangles.end(), {j, j + w, j + w + 1, j, j + w + 1, j + 1});
  }
  // EnsureLiveMesh builds from these fields, so storing them lets the same grid be made again on
  // waking.
  vertices = m->vertices;
  uvs = m->uv;
  triangles = m->triangles;
  SetLiveMesh(std::move(m));
  updateColliderEdges();
}

}  // namespace game
