/*
 * Finds which mesh triangle holds a point by means of a uniform grid, and keeps the list of
 * enabled colliders. SetSharedMesh builds the grid: it picks a cell size from the triangles, then
 * lists each valid triangle in the cells that its bounding box touches. TriangleAt can therefore
 * read a single cell. The grid is a snapshot, while corners are read from the live mesh, so
 * indices are checked again on every query.
 */
#include "platform/physics/mesh_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider);

namespace {
std::vector<MeshCollider*>& Registry() {
  // Created on first use, so it does not depend on the order in which statics are set up. The
  // pointers are not owned; OnDisable has to take out what OnEnable added.
  static std::vector<MeshCollider*> all;
  return all;
}

// The triangle's corners, or false when one of its indices is outside the vertex array.
bool Corners(const Mesh& m, size_t t, Vec2& a, Vec2& b, Vec2& c) {
  const size_t n = m.vertices.size();
  const int i0 = m.triangles[3 * t], i1 = m.triangles[3 * t + 1], i2 = m.triangles[3 * t + 2];
  if (i0 < 0 || i1 < 0 || i2 < 0 || size_t(i0) >= n || size_t(i1) >= n || size_t(i2) >= n) return false;
  a = Vec2(m.vertices[size_t(i0)]);
  b = Vec2(m.vertices[size_t(i1)]);
  c = Vec2(m.vertices[size_t(i2)]);
  return true;
}

// Inside or on the edges, for either winding.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  constexpr float kEps = 1e-6f;
  const float d0 = Vec2::Cross(b - a, p - a), d1 = Vec2::Cross(c - b, p - b), d2 = Vec2::Cross(a - c, p - c);
  const bool anyNeg = d0 < -kEps || d1 < -kEps || d2<-kEps, anyPos = d0> kEps || d1 > kEps || d2 > kEps;
  // A point inside has all three cross products of one sign: for (0,0), (1,0), (0,1) and the point
  // (0.25,0.25) they are 0.25, 0.5 and 0.25, and the opposite winding negates them. Values within
  // kEps count as on the edge.
  return !(anyNeg && anyPos);
}
}  // namespace

const std::vector<MeshCollider*>& MeshCollider::Enabled() { return Registry(); }

void MeshCollider::OnEnable() { Registry().push_back(this); }
void MeshCollider::OnDisable() { std::erase(Registry(), this); }

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  BuildIndex();
}

void MeshCollider::BuildIndex() {
  // Cleared first, so that every early return leaves columns_ at 0, which TriangleAt takes as no
  // index.
  columns_ = rows_ = 0;
  cellStart_.clear();
  cellTriangles_.clear();
  if (!mesh_ || mesh_->vertices.empty()) return;
  const Mesh& m = *mesh_;
  const size_t count = m.triangles.size() / 3;
  if (count == 0) return;
  // A cell about the size of an average triangle keeps a handful of triangles per cell.
  const Bounds bounds = m.bounds();
  double sizeSum = 0;
  size_t valid = 0;
  Vec2 a, b, c;
  for (size_t t = 0; t < count; ++t) {
    if (!Corners(m, t, a, b, c)) continue;
    sizeSum += std::max(std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x}),
                        std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
    ++valid;
  }
  if (valid == 0) return;
  const Vec2 extent = bounds.max() - bounds.min();
  // The lower limit prevents a division by zero when the triangles have no extent.
  cellSize_ = std::max(float(sizeSum / double(valid)), 1e-4f);
  // Never more cells than a few per triangle, however thin the triangles are.
  const double maxCells = 4.0 * double(valid) + 64;
  // For 100 triangles the cap is 464. An extent of 1000 by 1 with cell size 1 needs 1001 x 2
  // cells, so the size doubles to 2 (501) and then to 4 (251).
  while (double(std::floor(extent.x / cellSize_) + 1) * double(std::floor(extent.y / cellSize_) + 1) > maxCells)
    cellSize_ *= 2;
  gridMin_ = bounds.min();
  // The extra column takes points on the far edge: at extent 10 and cell size 2.5, x = 10 falls in
  // column 4 of 0 to 4.
  columns_ = int(std::floor(extent.x / cellSize_)) + 1;
  rows_ = int(std::floor(extent.y / cellSize_)) + 1;
  auto cellRange = [&](Vec2 lo, Vec2 hi, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::clamp(int(std::floor((lo.x - gridMin_.x) / cellSize_)), 0, columns_ - 1);
    y0 = std::clamp(int(std::floor((lo.y - gridMin_.y) / cellSize_)), 0, rows_ - 1);
    x1 = std::clamp(int(std::floor((hi.x - gridMin_.x) / cellSize_)), 0, columns_ - 1);
    y1 = std::clamp(int(std::floor((hi.y - gridMin_.y) / cellSize_)), 0, rows_ - 1);
  };
  // Two passes (count, then fill) give a flat array per cell.
  cellStart_.assign(size_t(columns_) * size_t(rows_) + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int> fill;
    if (pass == 1) {
      // Counts sit one slot late, so the running sum turns them into starts: counts 2, 0, 3 are
      // stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
      for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
      cellTriangles_.assign(size_t(cellStart_.back()), 0);
      // A separate write position per cell leaves cellStart_ intact.
      fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    }
    // Both passes must skip the same triangles, or the counts would not match the fill. Rising t
    // keeps each cell's list sorted, which lets the lowest index win.
    for (size_t t = 0; t < count; ++t) {
      if (!Corners(m, t, a, b, c)) continue;
      int x0, y0, x1, y1;
      cellRange({std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})},
                {std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})}, x0, y0, x1, y1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const size_t cell = size_t(y) * size_t(columns_) + size_t(x);
          if (pass == 0) ++cellStart_[cell + 1];
          else cellTriangles_[size_t(fill[cell]++)] = int(t);
        }
    }
  }
}

int MeshCollider::TriangleAt(Vec2 p) const {
  if (!mesh_ || columns_ == 0) return -1;
  const float fx = (p.x - gridMin_.x) / cellSize_, fy = (p.y - gridMin_.y) / cellSize_;
  // A point just outside the bounds may still lie on a rim edge.
  constexpr float kSlack = 1e-3f;
  // Written as a negated test so that NaN is rejected too, before the conversion to int. The slack
  // is a fraction of a cell.
  if (!(fx >= -kSlack && fy >= -kSlack && fx <= float(columns_) + kSlack && fy <= float(rows_) + kSlack)) return -1;
  const int x = std::clamp(int(std::floor(fx)), 0, columns_ - 1), y = std::clamp(int(std::floor(fy)), 0, rows_ - 1);
  const size_t cell = size_t(y) * size_t(columns_) + size_t(x);
  const Mesh& m = *mesh_;
  Vec2 a, b, c;
  for (int i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
    const size_t t = size_t(cellTriangles_[size_t(i)]);
    if (3 * t + 2 >= m.triangles.size() || !Corners(m, t, a, b, c)) continue;  // mesh changed since the index
    if (InTriangle(p, a, b, c)) return int(t);
  }
  return -1;
}

}  // namespace engine
