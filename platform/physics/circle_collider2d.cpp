/*
 * Gives Collider2D a single circle piece at the offset; setting the radius rebuilds the fixture at
 * once when the collider is attached.
 */
#include "platform/physics/circle_collider2d.h"

#include "platform/physics/internal/physics_world.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  Rebuild();
}

void CircleCollider2D::BuildShapes(physics::ShapeBuilder& b) const { b.AddCircle(offset(), radius_); }

}  // namespace engine
