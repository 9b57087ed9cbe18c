// PolygonCollider2D: one or more closed outlines (local points before offset), combined even-odd (an
// outline inside another cuts a hole) and split into convex pieces.
#pragma once
#include <vector>

#include "platform/physics/collider2d.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  void SetPathCount(int n);
  // The outline of path i (empty when out of range).
  const std::vector<Vec2>& GetPath(int i) const;
  void SetPath(int i, std::vector<Vec2> points);
  // Replaces every path at once (one rebuild).
  void SetPaths(std::vector<std::vector<Vec2>> paths);
  // Path 0.
  const std::vector<Vec2>& points() const { return GetPath(0); }
  void SetPoints(std::vector<Vec2> points) { SetPath(0, std::move(points)); }
  int GetTotalPointCount() const;
  template <class V> void Visit(V& v) {
    Collider2D::Visit(v);
    v("paths", paths_);
  }

 protected:
  void BuildShapes(physics::ShapeBuilder& b) const override;

 private:
  std::vector<std::vector<Vec2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace engine
