/*
 * Builds one open chain from the stored points, adding the offset only to a copy so points()
 * returns them as set; SetPoints rebuilds at once.
 */
#include "platform/physics/edge_collider2d.h"

#include "platform/physics/internal/physics_world.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  Rebuild();
}

void EdgeCollider2D::BuildShapes(physics::ShapeBuilder& b) const {
  std::vector<Vec2> pts(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) pts[i] = points_[i] + offset();
  b.AddChain(pts, false);
}

}  // namespace engine
