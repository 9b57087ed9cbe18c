/*
 * Shows and destroys numbered cover cells over a ground mesh and keeps two lists of cell numbers
 * that can be saved and replayed. Digging takes a number off the shown list, adds it to the dug
 * list and destroys the object, but its entry in Cells remains as an empty slot so that other
 * numbers hold. CellObject is the shared test for whether a cell still exists. The radius version
 * of HideAtPoint also cuts the ground, using rays cast from the cells, so it needs those cells
 * alive while it gathers triangle indices.
 */
#include "weapons/mesh_creator_generate_grid_mask.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/raycast.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/save_store.h"
#include "weapons/mesh_creator.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MeshCreatorGenerateGridMask);

// The ray runs towards +z and accepts colliders on all layers. An unset transform and a miss both
// give -1, which the mesh's deletion refuses.
int MeshCreatorGenerateGridMask::Cell::GetTriangleIndex() const {
  const Transform* t = cellTransform.Get();
  if (!t) return -1;
  RaycastHit hit;
  return Physics::Raycast({t->position(), {0, 0, 1}}, Physics::kAllLayers, hit) ? hit.triangleIndex : -1;
}

// The cap takes effect from radius 32: a radius of 40 would give 5 and is cut to 4.
float MeshCreatorGenerateGridMask::EffectiveRadius(float radius) { return std::min(std::abs(radius) * 0.125f, 4.f); }

// A cell whose destruction has been requested already counts as gone, so it can't be shown or dug
// again while its object lingers.
GameObject* MeshCreatorGenerateGridMask::CellObject(int n) const {
  if (n < 0 || n >= int(Cells.size())) return nullptr;
  const Transform* t = Cells[size_t(n)].cellTransform.Get();
  return t && !t->IsDestroyRequested() ? t->gameObject() : nullptr;
}

bool MeshCreatorGenerateGridMask::CellExists(int n) const { return CellObject(n) != nullptr; }
bool MeshCreatorGenerateGridMask::CellShown(int n) const {
  const GameObject* g = CellObject(n);
  return g && g->activeSelf();
}

// Removing the first match is enough because the code that adds to activemask checks for
// duplicates.
void MeshCreatorGenerateGridMask::Unlist(int n) {
  if (auto it = std::find(activemask.begin(), activemask.end(), n); it != activemask.end()) activemask.erase(it);
}

// The number must be within Cells, since the second line indexes without a check. Clearing the
// reference rather than erasing the entry keeps the numbers of later cells.
void MeshCreatorGenerateGridMask::DestroyCell(int n) {
  if (GameObject* g = CellObject(n)) Destroy(g);
  Cells[size_t(n)].cellTransform = nullptr;
}

void MeshCreatorGenerateGridMask::DrawMaksAtPoint(Vec3 point, float radius) {
  const float r = EffectiveRadius(radius);
  for (int n = 0; n < int(Cells.size()); ++n) {
    GameObject* g = CellObject(n);
    // Depth is ignored because the cells stand in front of the ground. The limit itself is
    // excluded: with a reach of 1.875 a cell 1 away is shown and one 2 away is not.
    if (!g || Vec2::Distance(Vec2(g->transform()->position()), Vec2(point)) >= r) continue;
    g->SetActive(true);
    if (std::find(activemask.begin(), activemask.end(), n) == activemask.end()) activemask.push_back(n);
  }
}

void MeshCreatorGenerateGridMask::HideAtPoint(Vec3 point) {
  int nearest = -1;
  float best = 0;
  for (int n = 0; n < int(Cells.size()); ++n) {
    const GameObject* g = CellObject(n);
    if (!g) continue;
    const float d = Vec3::Distance(g->transform()->position(), point);
    // The first remaining cell is taken whatever its distance; after that only a strictly smaller
    // distance replaces it.
    if (nearest < 0 || d < best) {
      nearest = n;
      best = d;
    }
  }
  if (nearest < 0) return;
  Unlist(nearest);
  destroyedmask.push_back(nearest);
  DestroyCell(nearest);
}

void MeshCreatorGenerateGridMask::HideAtPoint(Vec3 point, float radius) {
  const float r = EffectiveRadius(radius);
  // Every triangle is found against the same array, then the cells go from the highest index down, so
  // no deletion moves a triangle still to be deleted.
  std::vector<int> groundTriangles;
  for (int n = 0; n < int(Cells.size()); ++n) {
    const GameObject* g = CellObject(n);
    if (!g || !g->activeSelf() || Vec3::Distance(g->transform()->position(), point) >= r) continue;
    // The index has to be read before DestroyCell clears the transform that the ray starts from. A
    // miss adds -1, which sorts to the end and deletes nothing.
    groundTriangles.push_back(Cells[size_t(n)].GetTriangleIndex());
    Unlist(n);
    destroyedmask.push_back(n);
    DestroyCell(n);
  }
  MeshCreator* mesh = meshCreator.Get();
  // Without a linked mesh the mask cells are still dug and listed; only the ground is left alone.
  if (!mesh) return;
  std::sort(groundTriangles.begin(), groundTriangles.end(), std::greater<>());
  for (int t : groundTriangles) mesh->deletePolygonDontUpdateColliders(t);
  mesh->updateColliderEdges();
}

void MeshCreatorGenerateGridMask::Save(const std::string& key) const {
  SaveStore::Save("ActiveMask" + key, activemask);
  SaveStore::Save("DestroyedMask" + key, destroyedmask);
}

void MeshCreatorGenerateGridMask::Load(const std::string& key) {
  // Either key is enough to go on. With neither, the current lists and cells stay as they are.
  if (!SaveStore::KeyExists("ActiveMask" + key) && !SaveStore::KeyExists("DestroyedMask" + key)) return;
  const auto shown = SaveStore::Load("ActiveMask" + key, std::vector<int>{});
  const auto dug = SaveStore::Load("DestroyedMask" + key, std::vector<int>{});
  activemask.clear();
  destroyedmask.clear();
  for (int n : shown) {
    if (!CellExists(n)) {
      Log::Warning(name(), ": saved shown mask cell ", n, " is not in the grid of ", Cells.size(),
                   " or is gone; skipped");
      continue;
    }
    CellObject(n)->SetActive(true);
    if (std::find(activemask.begin(), activemask.end(), n) == activemask.end()) activemask.push_back(n);
  }
  // Dug cells come after shown ones, so a number found in both lists ends up dug and is taken off
  // activemask again. A repeated number fails CellExists the second time, because DestroyCell has
  // cleared its reference. The ground is not touched here.
  for (int n : dug) {
    if (!CellExists(n)) {
      Log::Warning(name(), ": saved dug mask cell ", n, " is not in the grid of ", Cells.size(),
                   " or is gone; skipped");
      continue;
    }
    Unlist(n);
    destroyedmask.push_back(n);
    DestroyCell(n);
  }
}

void MeshCreatorGenerateGridMask::GenerateGrid() {
  // The old parent is destroyed at once, so the two grids don't exist side by side. The new parent
  // is made before the template check, so a missing template leaves an empty grid.
  if (Transform* old = cellsParent.Get()) DestroyImmediate(old->gameObject());
  auto* parent = new GameObject("mask parent");
  parent->transform()->SetParent(transform(), false);
  cellsParent = parent->transform();
  Cells.clear();
  if (!cellPrefab) {
    Log::Warning(name(), ": no cell template; the grid is empty");
    return;
  }
  for (int i = 0; i < yCount; ++i)
    for (int j = 0; j < xCount; ++j) {
      GameObject* cell = Instantiate(cellPrefab.Get(), parent->transform());
      // The cell in row i and column j gets number i * xCount + j. With cellSize and space both 1,
      // row 0 and column 2 is centred at 2.5, 0.5. The depth of -5 puts the cell in front of the
      // ground, where its ray towards +z starts.
      cell->transform()->SetLocalPosition({cellSize / 2 + float(j) * space, cellSize / 2 + float(i) * space, -5});
      cell->SetActive(true);
      cell->transform()->SetLocalScale({cellSize, cellSize, 1});
      Cells.push_back({cell->transform()});
    }
}

}  // namespace game
