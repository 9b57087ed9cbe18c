// MeshCreatorGenerateGridMask: the grid mask of a diggable ground mesh, one small cell object in front of
// each ground cell. Pouring ruberoid shows the cells around the pour (DrawMaksAtPoint); digging destroys
// the cell nearest the dig with the ground behind it (HideAtPoint). A cell's number is its place in
// Cells (row by row from the bottom, each row left to right) and stays its number after other cells are
// destroyed. activemask lists the shown cells, each once, in the order they were first drawn;
// destroyedmask lists the dug cells in digging order. Both are saved per slot by MeshCreatorLoader.
#pragma once
#include <string>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace game {

class MeshCreator;

class MeshCreatorGenerateGridMask : public Behaviour {
 public:
  // One cell of the mask.
  struct Cell {
    Ref<Transform> cellTransform;
    // The index of the ground triangle behind the cell (a ray from the cell along the view axis), or -1.
    int GetTriangleIndex() const;
    template <class V> void Visit(V& v) { v("cellTransform", cellTransform); }
  };

  Ref<MeshCreator> meshCreator;
  Ref<GameObject> cellPrefab;
  Ref<GameObject> mask;
  int xCount = 0;
  int yCount = 0;
  // A cell's scale, and twice the offset of the first cell's centre.
  float cellSize = 1;
  // Distance between neighbouring cells' centres.
  float space = 1;
  std::vector<Cell> Cells;
  Ref<Transform> cellsParent;
  std::vector<int> activemask;
  std::vector<int> destroyedmask;

  // The reach of a draw for a pour radius: min(|radius| x 0.125, 4) (radius 15 reaches 1.875).
  static float EffectiveRadius(float radius);
  // Shows every remaining cell whose centre lies within the effective radius of the point in x and y.
  void DrawMaksAtPoint(Vec3 point, float radius);
  // Digs the remaining cell nearest the point in 3D (shown or not; the lower number on a tie): it leaves
  // activemask, joins destroyedmask and is destroyed. The ground behind it is the digger's to delete.
  void HideAtPoint(Vec3 point);
  // Digs every shown cell within the effective radius (3D), the ground cell behind each included, and
  // rebuilds the mesh's colliders once. These ground deletions are not recorded on the mesh.
  void HideAtPoint(Vec3 point, float radius);

  // The two lists under "ActiveMask" + key and "DestroyedMask" + key of the save store's default file.
  void Save(const std::string& key) const;
  // Reads both lists (a missing one is empty; with neither, nothing changes), shows the listed cells and destroys the
  // dug ones. Numbers outside the grid or naming a cell already gone are skipped with a log line; a cell listed as
  // shown more than once is listed once.
  void Load(const std::string& key);

  // Authoring ("Generate Grid"): replaces "mask parent" and its cells with xCount by yCount fresh copies
  // of cellPrefab.
  void GenerateGrid();

  // Whether cell n exists (not destroyed) / is shown.
  bool CellExists(int n) const;
  bool CellShown(int n) const;

  template <class V> void Visit(V& v) {
    v("meshCreator", meshCreator);
    v("cellPrefab", cellPrefab);
    v("mask", mask);
    v("xCount", xCount);
    v("yCount", yCount);
    v("cellSize", cellSize);
    v("space", space);
    v("Cells", Cells);
    v("cellsParent", cellsParent);
    v("activemask", activemask);
    v("destroyedmask", destroyedmask);
  }

 private:
  GameObject* CellObject(int n) const;
  void DestroyCell(int n);
  void Unlist(int n);
};

}  // namespace game
