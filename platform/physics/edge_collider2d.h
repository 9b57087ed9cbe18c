// EdgeCollider2D: an open chain of line segments through local points (before offset).
#pragma once
#include <vector>

#include "platform/physics/collider2d.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  // Needs at least two distinct points; fewer give no shape.
  void SetPoints(std::vector<Vec2> points);
  int pointCount() const { return static_cast<int>(points_.size()); }
  int edgeCount() const { return std::max(0, pointCount() - 1); }
  template <class V> void Visit(V& v) {
    Collider2D::Visit(v);
    v("points", points_);
  }

 protected:
  void BuildShapes(physics::ShapeBuilder& b) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
