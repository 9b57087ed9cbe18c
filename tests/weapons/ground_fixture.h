// Diggable ground for tests, made the way the authoring commands make it: a MeshCreator with its
// "Collider" child, a generated grid mesh, and (on request) its grid mask of hidden cells.
#pragma once
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/raycast.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "weapons/mesh_creator.h"
#include "weapons/mesh_creator_generate_grid_mask.h"

namespace game::test {

// A w by h ground (cells of generateMesh, or grid points of generateMesh2) whose local x is stretched
// by cellWidth and y by cellHeight.
inline MeshCreator* MakeGround(int w, int h, Vec3 at = {}, float cellWidth = 1, float cellHeight = 1,
                               bool secondGenerator = false, Transform* parent = nullptr) {
  auto* g = new GameObject("DiggableGround");
  g->tag = "Ground";
  if (parent) g->transform()->SetParent(parent, false);
  g->transform()->SetPosition(at);
  g->AddComponent<MeshFilter>();
  g->AddComponent<MeshRenderer>();
  auto* ground = g->AddComponent<MeshCreator>();
  ground->Worldx = w;
  ground->Worldy = h;
  ground->InitDatas();
  secondGenerator ? ground->generateMesh2() : ground->generateMesh();
  if (cellWidth != 1 || cellHeight != 1) {
    auto& vertices = g->GetComponent<MeshFilter>()->mesh->vertices;
    for (Vec3& v : vertices) v = {v.x * cellWidth, v.y * cellHeight, v.z};
    ground->updateColliderEdges();
  }
  ground->getVertices();
  return ground;
}

// The grid mask over a ground of unit cells, its cells hidden as the scene keeps them.
inline MeshCreatorGenerateGridMask* AddMask(MeshCreator* ground) {
  auto* cell = new GameObject("cell");
  cell->SetActive(false);
  auto* mask = ground->gameObject()->AddComponent<MeshCreatorGenerateGridMask>();
  mask->meshCreator = ground;
  mask->cellPrefab = cell;
  mask->xCount = ground->Worldx;
  mask->yCount = ground->Worldy;
  mask->GenerateGrid();
  for (auto& c : mask->Cells) c.cellTransform->gameObject()->SetActive(false);
  return mask;
}

// The ray from in front of the world straight at a point.
inline RaycastHit RayAt(Vec2 at) {
  RaycastHit hit;
  Physics::Raycast({{at.x, at.y, -10}, {0, 0, 1}}, Physics::kAllLayers, hit);
  return hit;
}

// Digs the ground under a world point as the digger does: the mesh, then the mask cell.
inline bool DigAt(MeshCreator* ground, Vec2 at) {
  RaycastHit hit = RayAt(at);
  if (!hit || !ground->raycast3D(hit)) return false;
  if (auto* mask = ground->GetComponent<MeshCreatorGenerateGridMask>()) mask->HideAtPoint(hit.point);
  return true;
}

inline const std::vector<int>& Triangles(const MeshCreator* ground) { return ground->liveMesh()->triangles; }
inline PolygonCollider2D* Outline(const MeshCreator* ground) { return ground->GetPolygonCollider2D(); }

}  // namespace game::test
