#include "vehicles/snap_point_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "vehicles/point_info.h"

namespace game {

namespace {
// Cells per side at most, so that a spread-out scene keeps a small table.
constexpr float kMaxCellsPerSide = 256;

bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

float SnapPointGrid::Distance(Vec3 a, Vec3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void SnapPointGrid::Clear() {
  pending_.clear();
  sorted_.clear();
  starts_.clear();
  width_ = height_ = 0;
}

void SnapPointGrid::Add(Transform* point, Vec3 position) {
  const auto order = static_cast<uint32_t>(pending_.size());
  // A point at an infinite or undefined place is never nearer than the start value: leave it out.
  if (Finite(position)) pending_.push_back({position, point, order});
}

int SnapPointGrid::CellX(float x) const {
  return std::clamp(static_cast<int>(std::floor((x - minX_) / cell_)), 0, width_ - 1);
}

int SnapPointGrid::CellY(float y) const {
  return std::clamp(static_cast<int>(std::floor((y - minY_) / cell_)), 0, height_ - 1);
}

void SnapPointGrid::Build(float cellSize) {
  sorted_.clear();
  starts_.clear();
  width_ = height_ = 0;
  if (pending_.empty()) return;
  float maxX = pending_[0].position.x, maxY = pending_[0].position.y;
  minX_ = maxX, minY_ = maxY;
  for (const Entry& e : pending_) {
    minX_ = std::min(minX_, e.position.x), maxX = std::max(maxX, e.position.x);
    minY_ = std::min(minY_, e.position.y), maxY = std::max(maxY, e.position.y);
  }
  const float extent = std::max(maxX - minX_, maxY - minY_);
  cell_ = std::max({cellSize, extent / kMaxCellsPerSide, 1e-3f});
  width_ = static_cast<int>((maxX - minX_) / cell_) + 1;
  height_ = static_cast<int>((maxY - minY_) / cell_) + 1;
  std::vector<uint32_t> counts(static_cast<size_t>(width_) * height_ + 1, 0);
  auto index = [this](const Entry& e) {
    return static_cast<size_t>(CellY(e.position.y)) * width_ + CellX(e.position.x);
  };
  for (const Entry& e : pending_) ++counts[index(e) + 1];
  for (size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
  starts_ = counts;
  sorted_.resize(pending_.size());
  for (const Entry& e : pending_) sorted_[counts[index(e)]++] = e;  // pending_ is in order already
  pending_.clear();
}

SnapPointGrid::Hit SnapPointGrid::Nearest(Vec3 from) const {
  Hit best{nullptr, PointInfo::kNone};
  if (sorted_.empty() || !Finite(from)) return best;
  uint32_t bestOrder = std::numeric_limits<uint32_t>::max();
  auto visit = [&](int cx, int cy) {
    const size_t c = static_cast<size_t>(cy) * width_ + cx;
    for (uint32_t i = starts_[c]; i < starts_[c + 1]; ++i) {
      const Entry& e = sorted_[i];
      const float d = Distance(from, e.position);
      if (d < best.distance || (best.point && d == best.distance && e.order < bestOrder))
        best = {e.point, d}, bestOrder = e.order;
    }
  };
  // The query's cell (clamped into the grid) and its distance in cells to the grid, so that the rings
  // start where the grid does.
  const float fx = std::floor((from.x - minX_) / cell_), fy = std::floor((from.y - minY_) / cell_);
  const int qx = static_cast<int>(std::clamp(fx, -1e6f, 1e6f));
  const int qy = static_cast<int>(std::clamp(fy, -1e6f, 1e6f));
  const int outside = std::max({0, -qx, qx - (width_ - 1), -qy, qy - (height_ - 1)});
  const int last = std::max({std::abs(qx), std::abs(qx - (width_ - 1)), std::abs(qy), std::abs(qy - (height_ - 1))});
  for (int r = outside; r <= last; ++r) {
    // A point in ring r or beyond lies at least r - 1 whole cells away in x or y.
    if (r > 1) {
      const float bound = static_cast<float>(r - 1) * cell_;
      if (best.distance < bound || (!best.point && bound >= PointInfo::kNone)) break;
    }
    const int x0 = std::max(qx - r, 0), x1 = std::min(qx + r, width_ - 1);
    const int y0 = std::max(qy - r, 0), y1 = std::min(qy + r, height_ - 1);
    if (x0 > x1 || y0 > y1) continue;
    for (int y = y0; y <= y1; ++y) {
      const bool edgeRow = y == qy - r || y == qy + r;
      if (edgeRow) {
        for (int x = x0; x <= x1; ++x) visit(x, y);
      } else {
        if (qx - r >= 0) visit(qx - r, y);
        if (r > 0 && qx + r < width_) visit(qx + r, y);
      }
    }
  }
  return best;
}

}  // namespace game
