// Rigidbody2D: a simulated body. Colliders on its object and below it (down to the next body) attach to it.
// Angles are degrees, angular velocities degrees per second, lengths metres, masses kilograms.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/serial/field_range.h"

namespace engine {

namespace physics {
struct BodyData;
class PhysicsWorld;
}  // namespace physics

class Collider2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

enum class RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D c, RigidbodyConstraints2D f) {
  return (static_cast<int>(c) & static_cast<int>(f)) == static_cast<int>(f);
}

enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1, Extrapolate = 2 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  // A body that is not simulated has no contacts and does not move.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool s);

  // Mass in kg: the set value, or the colliders' area × density with useAutoMass.
  float mass() const;
  void SetMass(float m);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool a);
  float inertia() const;
  Vec2 centerOfMass() const;  // local to the body's object
  Vec2 worldCenterOfMass() const;

  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float g);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D c);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
  void SetFreezeRotation(bool f);

  // World pose of the body (the transform follows it after each step).
  Vec2 position() const;
  float rotation() const;
  // Teleports the body (and its transform).
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);
  // Moves the body so it reaches the target in the next step (velocity for that step); the last call wins.
  void MovePosition(Vec2 p);
  void MoveRotation(float degrees);
  // A rotation move worked out as the step begins: share (clamped to 0..1) of the shorter turn from the
  // body's angle then to targetDegrees.
  void MoveRotationToward(float targetDegrees, float share);
  // Asks the cache for what a move request reads here, ahead of a batch of requests.
  void PrefetchMove() const { __builtin_prefetch(&data_); }

  Vec2 velocity() const;
  // The velocity as the last physics step began, after every FixedUpdate and before the step's moves
  // (a contact callback's "before the impact").
  Vec2 velocityBeforeStep() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Velocity of the body at a world point.
  Vec2 GetPointVelocity(Vec2 worldPoint) const;
  // Velocity of the body at a point local to its object.
  Vec2 GetRelativePointVelocity(Vec2 localPoint) const;

  // Forces in N at the centre of mass or at a world point; impulses in N·s; torques in N·m.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();
  // Whether some collider of this body touches the given collider / a collider on the layers.
  bool IsTouching(const Collider2D* other) const;
  bool IsTouchingLayers(uint32_t layerMask = 0xffffffffu) const;
  // Point of the body's colliders nearest to a world point (the point itself when inside).
  Vec2 ClosestPoint(Vec2 worldPoint) const;
  // Colliders attached to this body.
  int GetAttachedColliders(std::vector<Collider2D*>& out) const;

  RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;
  CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
  RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
  bool useFullKinematicContacts = false;

  // Templates and saves holding a larger gravity scale are refused (the default is kept).
  static constexpr float kMaxGravityScale = 1000;

  template <class V> void Visit(V& v) {
    v("bodyType", bodyType_);
    v("simulated", simulated_);
    v("useAutoMass", useAutoMass_);
    v("mass", mass_, FieldRange::Positive());
    v("drag", drag_, FieldRange::NonNegative());
    v("angularDrag", angularDrag_, FieldRange::NonNegative());
    v("gravityScale", gravityScale_, FieldRange::Between(-kMaxGravityScale, kMaxGravityScale));
    v("constraints", constraints_);
    v("interpolation", interpolation);
    v("collisionDetectionMode", collisionDetectionMode);
    v("sleepMode", sleepMode);
    v("useFullKinematicContacts", useFullKinematicContacts);
    v("velocity", velocity_);
    v("angularVelocity", angularVelocity_);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Physics internals.
  physics::BodyData* Data() const { return data_.get(); }
  // Re-applies mass after colliders were added, removed or rebuilt.
  void RefreshMass();

 private:
  friend class physics::PhysicsWorld;
  void CreateBody();
  void DestroyBody();
  void ApplyType();
  void ApplyConstraints();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  bool useAutoMass_ = false;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  Vec2 velocity_;  // kept while the body does not exist
  float angularVelocity_ = 0;
  std::unique_ptr<physics::BodyData> data_;
};

}  // namespace engine
