/*
 * Hands Collider2D a rectangle as one convex piece and rebuilds the fixtures when the size is set.
 */
#include "platform/physics/box_collider2d.h"

#include "platform/physics/internal/physics_world.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  Rebuild();
}

void BoxCollider2D::BuildShapes(physics::ShapeBuilder& b) const {
  Vec2 h = size_ * 0.5f, o = offset();
  // Counter-clockwise from bottom-left; size (2, 1) without offset spans (-1, -0.5) to (1, 0.5).
  Vec2 corners[4] = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
  b.AddConvex(corners, 4);
}

}  // namespace engine
