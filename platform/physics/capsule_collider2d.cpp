/*
 * Builds a capsule from up to three pieces, a quad between two end circles, and rebuilds them when
 * size or direction is set.
 */
#include "platform/physics/capsule_collider2d.h"

#include "platform/physics/internal/physics_world.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider2D);

void CapsuleCollider2D::SetSize(Vec2 s) {
  size_ = s;
  Rebuild();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
  direction_ = d;
  Rebuild();
}

void CapsuleCollider2D::BuildShapes(physics::ShapeBuilder& b) const {
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float width = vertical ? size_.x : size_.y, length = vertical ? size_.y : size_.x;
  float r = width * 0.5f;
  // Size (0.5, 1) upright gives r 0.25 and half 0.25, so the ends reach 0.5 from the centre. A
  // length no greater than the width gives half 0.
  float half = std::max(0.f, length * 0.5f - r);  // centre segment between the end circles
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
  Vec2 o = offset();
  if (half > 0) {
    Vec2 quad[4] = {o - axis * half - side * r, o - axis * half + side * r, o + axis * half + side * r,
                    o + axis * half - side * r};
    b.AddConvex(quad, 4);
  }
  // With half 0 both centres coincide, so one circle is the whole shape.
  b.AddCircle(o + axis * half, r);
  if (half > 0) b.AddCircle(o - axis * half, r);
}

}  // namespace engine
