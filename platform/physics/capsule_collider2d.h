// CapsuleCollider2D: a rectangle of size with round ends along its direction.
#pragma once
#include "platform/physics/collider2d.h"

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// The size is the full extent, round ends included; the part across the direction sets the end
// radius. A capsule no longer than it is wide becomes a circle of that width.
class CapsuleCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D d);
  // Fields are handed over directly, so a visitor that changes them does not go through Rebuild as
  // the setters do.
  template <class V> void Visit(V& v) {
    Collider2D::Visit(v);
    v("size", size_, FieldRange::NonNegative());
    v("direction", direction_);
  }

 protected:
  void BuildShapes(physics::ShapeBuilder& b) const override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
