// Physics2D: world settings, collision filtering and queries. Queries see the world as of the last step
// (plus colliders created since). Results come in a defined order: casts by distance, overlaps by
// collider creation order. Do not keep raw pointers from results across frames; use Ref<Collider2D>.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vec2 point;          // world
  Vec2 normal;         // surface normal at the point
  float distance = 0;  // metres from the origin along the cast
  float fraction = 0;  // distance / cast length
  Vec2 centroid;       // circle casts: the circle's centre at the hit
  Collider2D* colliderPtr() const;
  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
  explicit operator bool() const;
};

// Which colliders a query reports.
struct ContactFilter2D {
  uint32_t layerMask = 0xffffffffu;
  bool useTriggers = true;
};

class Physics2D {
 public:
  // Every layer except "Ignore Raycast" (2).
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  // Whether queries without their own switch report trigger colliders (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // The filter used by the overloads that only take a layer mask.
  static ContactFilter2D DefaultFilter(uint32_t layerMask = kDefaultRaycastLayers);

  // ---- collision filtering ----
  // Two colliders stop (or resume) colliding; existing contacts are re-filtered in the next step.
  static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
  // The live world's layer collision matrix (symmetric); a new world starts from the default below.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static uint32_t GetLayerCollisionMask(int layer);
  static void SetLayerCollisionMask(int layer, uint32_t mask);
  // The matrix a world starts from (one mask per layer, all on unless the layer table says otherwise);
  // setting it also replaces the live world's matrix.
  static void SetDefaultLayerCollisionMatrix(const std::array<uint32_t, 32>& masks);
  static const std::array<uint32_t, 32>& DefaultLayerCollisionMatrix();

  // ---- ray and circle casts (distance in metres; infinity for unlimited) ----
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Mathf::Infinity,
                              uint32_t layerMask = kDefaultRaycastLayers);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, float distance);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Mathf::Infinity,
                                              uint32_t layerMask = kDefaultRaycastLayers);
  static int RaycastAll(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, float distance,
                        std::vector<RaycastHit2D>& results);
  // A circle swept along direction. At distance 0 each overlapping collider is reported with its point
  // nearest the centre.
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = Mathf::Infinity,
                                 uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                 float distance = Mathf::Infinity,
                                                 uint32_t layerMask = kDefaultRaycastLayers);
  static int CircleCastAll(Vec2 origin, float radius, Vec2 direction, const ContactFilter2D& filter, float distance,
                           std::vector<RaycastHit2D>& results);

  // ---- overlaps: first collider, all into a list, or into a fixed buffer (returns the count) ----
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
  static int OverlapPoint(Vec2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  static Collider2D* OverlapCircle(Vec2 centre, float radius, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius,
                                                   uint32_t layerMask = kDefaultRaycastLayers);
  static int OverlapCircle(Vec2 centre, float radius, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
  static int OverlapCircle(Vec2 centre, float radius, const ContactFilter2D& filter, Collider2D** results,
                           int capacity);
  // A box of full size, turned by angle degrees.
  static Collider2D* OverlapBox(Vec2 centre, Vec2 size, float angle, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 centre, Vec2 size, float angle,
                                                uint32_t layerMask = kDefaultRaycastLayers);
  static int OverlapBox(Vec2 centre, Vec2 size, float angle, const ContactFilter2D& filter,
                        std::vector<Collider2D*>& results);
  static int OverlapBox(Vec2 centre, Vec2 size, float angle, const ContactFilter2D& filter, Collider2D** results,
                        int capacity);
  // Colliders overlapping a collider (not those of its own body), including pairs whose collision is
  // ignored.
  static int OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results);
  static int OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter, Collider2D** results,
                             int capacity);

  // Point of the collider nearest to a world point (the point itself when inside).
  static Vec2 ClosestPoint(Vec2 point, const Collider2D* collider);
};

}  // namespace engine
