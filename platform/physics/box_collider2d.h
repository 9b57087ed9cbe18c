// BoxCollider2D: a rectangle of size (metres, before scale) centred on the offset.
#pragma once
#include "platform/physics/collider2d.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  template <class V> void Visit(V& v) {
    Collider2D::Visit(v);
    v("size", size_, FieldRange::NonNegative());
  }

 protected:
  void BuildShapes(physics::ShapeBuilder& b) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
