// Collider2D: base of the 2D shapes. A collider attaches to the nearest Rigidbody2D on its object or above
// it; without one it is static. Shapes follow the transform's scale (negative scale mirrors them).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collision2d.h"
#include "platform/serial/field_range.h"

namespace engine {

namespace physics {
struct ColliderData;
class PhysicsWorld;
struct ShapeBuilder;
}  // namespace physics

class Rigidbody2D;

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
  template <class V> void Visit(V& v) {
    v("friction", friction, FieldRange::NonNegative());
    v("bounciness", bounciness, FieldRange::NonNegative());
  }
};

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  float density() const { return density_; }
  void SetDensity(float d);
  const PhysicsMaterial2D& sharedMaterial() const { return material_; }
  void SetSharedMaterial(const PhysicsMaterial2D& m);

  // The body this collider is attached to, or nullptr when static.
  Rigidbody2D* attachedRigidbody() const;
  // World bounding box of the shapes (empty at the transform's position when not built).
  Bounds bounds() const;
  // Point of this collider nearest to a world point (the point itself when inside).
  Vec2 ClosestPoint(Vec2 worldPoint) const;
  bool OverlapPoint(Vec2 worldPoint) const;
  bool IsTouching(const Collider2D* other) const;
  bool IsTouchingLayers(uint32_t layerMask = 0xffffffffu) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

  template <class V> void Visit(V& v) {
    v("isTrigger", isTrigger_);
    v("offset", offset_);
    v("density", density_, FieldRange::NonNegative());
    v("sharedMaterial", material_);
  }

  // Physics internals.
  physics::ColliderData* Data() const { return data_.get(); }
  // Re-creates the shapes (after a size, offset or scale change).
  void Rebuild();
  // Finds the body to attach to again and re-creates the shapes there.
  void Reattach();
  void DestroyShapes();
  // Rebuilds when the collider's frame relative to its body changed (scale, child offsets).
  void RebuildIfShapeChanged();

 protected:
  Collider2D();
  // Adds this collider's convex pieces, in the attached body's frame, to the builder.
  virtual void BuildShapes(physics::ShapeBuilder& b) const = 0;

 private:
  friend class physics::PhysicsWorld;
  bool isTrigger_ = false;
  Vec2 offset_;
  float density_ = 1;
  PhysicsMaterial2D material_;
  std::unique_ptr<physics::ColliderData> data_;
};

}  // namespace engine
