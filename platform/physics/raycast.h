// Physics::Raycast: the ray query against mesh colliders (mesh_collider.h). A ray in world space meets
// each collider's mesh plane (the object's z, facing the view axis); the point there is tested against
// the triangles of that plane. The nearest hit along the ray wins; equal distances go to the collider
// enabled first.
#pragma once
#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/mesh_collider.h"

namespace engine {

class Camera;
class Transform;

struct Ray {
  Vec3 origin;
  // Need not be normalised; a ray parallel to the mesh planes (direction.z 0) hits nothing.
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float t) const { return origin + direction * t; }
};

struct RaycastHit {
  Ref<MeshCollider> collider;
  Vec3 point;              // world
  float distance = 0;      // along the ray, in units of its direction's length
  int triangleIndex = -1;  // in the mesh's current triangle array (three entries per triangle)
  Transform* transform() const;
  explicit operator bool() const { return collider.Get() != nullptr; }
};

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  // The nearest mesh collider whose object's layer is in layerMask, met at distance 0 or more and at
  // most maxDistance. True and hit filled on a hit; hit is reset otherwise.
  static bool Raycast(const Ray& ray, uint32_t layerMask, RaycastHit& hit, float maxDistance = Mathf::Infinity);
  // The ray from the camera's plane through a screen point (pixels, origin bottom-left), along the view
  // axis (+z).
  static Ray ScreenPointToRay(const Camera& camera, Vec2 screenPoint);
};

}  // namespace engine
