/*
 * Finds the nearest mesh hit by testing the enabled colliders one after another, so the cost grows
 * with their number. The ray is cut with the object's z plane, and that point is taken into local
 * space for the triangle lookup.
 */
#include "platform/physics/raycast.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"

namespace engine {

Transform* RaycastHit::transform() const {
  MeshCollider* c = collider.Get();
  return c ? c->transform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, uint32_t layerMask, RaycastHit& hit, float maxDistance) {
  hit = RaycastHit{};
  if (std::abs(ray.direction.z) < 1e-12f) return false;
  float best = maxDistance;
  for (MeshCollider* c : MeshCollider::Enabled()) {
    if (c->IsDestroyRequested() || !c->sharedMesh()) continue;
    const GameObject* g = c->gameObject();
    if (g->layer < 0 || g->layer >= 32 || !(layerMask & (1u << unsigned(g->layer)))) continue;
    const Transform* t = c->transform();
    // From z -10 to a plane at z 5, direction.z 1 gives 15 and direction.z 2 gives 7.5.
    const float distance = (t->position().z - ray.origin.z) / ray.direction.z;
    // Written as a negated test so that NaN is rejected too.
    if (!(distance >= 0) || distance > best || (hit && distance == best)) continue;
    const Vec3 point = ray.GetPoint(distance);
    const Affine2D toWorld = t->localToWorldMatrix();
    if (std::abs(toWorld.Determinant()) < 1e-12f) continue;  // scaled flat: no plane to hit
    const int triangle = c->TriangleAt(toWorld.Inverse().MultiplyPoint(Vec2(point)));
    if (triangle < 0) continue;
    // Lowered only after a triangle is hit, so a nearer plane that was missed cannot hide a
    // farther mesh.
    best = distance;
    hit.collider = c;
    hit.point = {point.x, point.y, t->position().z};
    hit.distance = distance;
    hit.triangleIndex = triangle;
  }
  return bool(hit);
}

Ray Physics::ScreenPointToRay(const Camera& camera, Vec2 screenPoint) {
  return {camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}), {0, 0, 1}};
}

}  // namespace engine
