/*
 * Holds the outlines of a polygon collider and turns them into collision shapes. The setters
 * change paths_ and then call Rebuild, while BuildShapes passes on shifted copies, so the stored
 * points never include the offset.
 */
#include "platform/physics/polygon_collider2d.h"

#include "platform/physics/internal/physics_world.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::SetPathCount(int n) {
  paths_.resize(static_cast<size_t>(std::max(0, n)));
  Rebuild();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int i) const {
  // Static, so the reference returned for a bad index outlives the call.
  static const std::vector<Vec2> empty;
  return (i >= 0 && i < pathCount()) ? paths_[static_cast<size_t>(i)] : empty;
}

void PolygonCollider2D::SetPath(int i, std::vector<Vec2> points) {
  if (i < 0) return;
  // Setting path 3 when only path 0 exists grows the list to four and leaves paths 1 and 2 empty.
  if (i >= pathCount()) paths_.resize(static_cast<size_t>(i) + 1);
  paths_[static_cast<size_t>(i)] = std::move(points);
  Rebuild();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> paths) {
  paths_ = std::move(paths);
  Rebuild();
}

int PolygonCollider2D::GetTotalPointCount() const {
  size_t n = 0;
  for (auto& p : paths_) n += p.size();
  return static_cast<int>(n);
}

void PolygonCollider2D::BuildShapes(physics::ShapeBuilder& b) const {
  std::vector<std::vector<Vec2>> shifted(paths_.size());
  for (size_t p = 0; p < paths_.size(); ++p)
    for (Vec2 v : paths_[p]) shifted[p].push_back(v + offset());
  b.AddPolygonPaths(shifted);
}

}  // namespace engine
