// CircleCollider2D: a circle of radius (metres, scaled by the larger axis scale) at the offset.
#pragma once
#include "platform/physics/collider2d.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  template <class V> void Visit(V& v) {
    Collider2D::Visit(v);
    v("radius", radius_, FieldRange::NonNegative());
  }

 protected:
  void BuildShapes(physics::ShapeBuilder& b) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
