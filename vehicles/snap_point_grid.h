// SnapPointGrid: the connection points of the parts outside a dragged group in a uniform grid, for the
// snap search. Nearest gives exactly what a scan of the points in insertion order gives: the point at
// the smallest distance (over all three axes) below PointInfo::kNone, the earliest on a tie.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {
class Transform;
}

namespace game {

using engine::Transform;
using engine::Vec3;

class SnapPointGrid {
 public:
  struct Hit {
    Transform* point = nullptr;
    float distance = 0;
  };

  // Distance the search measures: between world positions, over all three axes.
  static float Distance(Vec3 a, Vec3 b);

  // Points are ranked by the order in which they are added.
  void Add(Transform* point, Vec3 position);
  // Builds the cells; call after the last Add and before Nearest.
  void Build(float cellSize);
  // The nearest point to from; point nullptr and distance PointInfo::kNone when there is none.
  Hit Nearest(Vec3 from) const;
  void Clear();

 private:
  struct Entry {
    Vec3 position;
    Transform* point;
    uint32_t order;
  };
  int CellX(float x) const;
  int CellY(float y) const;

  std::vector<Entry> pending_;
  std::vector<Entry> sorted_;     // by cell, then by order
  std::vector<uint32_t> starts_;  // first entry of each cell, one past the end last
  float cell_ = 1;
  float minX_ = 0, minY_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace game
