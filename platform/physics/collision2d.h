// Contact data handed to OnCollisionEnter2D/Stay2D/Exit2D, seen from the receiving object.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
  Vec2 point;               // world position, metres
  Vec2 normal;              // unit, from the other collider toward the receiving one
  float normalImpulse = 0;  // N·s applied by the solver in the step
  float tangentImpulse = 0;
  float separation = 0;  // negative while overlapping
};

struct Collision2D {
  static constexpr int kMaxContacts = 2;

  Ref<Collider2D> collider;         // the other collider
  Ref<Collider2D> otherCollider;    // the receiving object's collider
  Ref<Rigidbody2D> rigidbody;       // body of the other collider, may be missing
  Ref<Rigidbody2D> otherRigidbody;  // body of the receiving collider, may be missing
  // Velocity of the other body relative to the receiving one at the first contact, before the solve.
  Vec2 relativeVelocity;
  int contactCount = 0;
  ContactPoint2D contacts[kMaxContacts];

  GameObject* gameObject() const;  // object of the other collider
  Transform* transform() const;
  const ContactPoint2D& GetContact(int i) const {
    return contacts[i < 0 ? 0 : (i >= kMaxContacts ? kMaxContacts - 1 : i)];
  }
  // Copies up to capacity contact points into out; returns how many were written.
  int GetContacts(ContactPoint2D* out, int capacity) const;
  // Replaces the list's contents with the contact points; returns their count.
  int GetContacts(std::vector<ContactPoint2D>& out) const;
};

}  // namespace engine
