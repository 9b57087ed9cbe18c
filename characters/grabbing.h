// Grabbing: a character's hands. Takes an item's body into the right hand (a gun on the hand's hinge,
// a plain item on its own fixed joint, a two-handed item also on the left hand's hinge), keeps the
// item's colliders from colliding with the character's own through the reference-counted ignore
// service, and lets the item go again: dropped (collisions back once it is clear of the character),
// thrown, or re-taken for a new facing.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

class Grabbing : public Behaviour {
 public:
  // Seconds between the checks that a dropped item is clear of the character, and how many are made.
  static constexpr float kReleaseCheckSeconds = 1;
  static constexpr int kReleaseChecks = 15;
  // Distance from the character's root beyond which a dropped item collides with it again.
  static constexpr float kClearDistance = 1;
  // Force per unit of throw distance.
  static constexpr float kThrowForcePerUnit = 150;
  // Damage a thrown knife lands with.
  static constexpr int kThrownKnifeDamage = 20;

  Ref<Rigidbody2D> hand, handLeft;
  // The hinges on the hands that hold guns; disabled while nothing is held.
  Ref<HingeJoint2D> handJoint, handLeftJoint;
  Ref<Rigidbody2D> currentlyHolding;
  // The character's own colliders, gathered when the component starts.
  std::vector<Ref<Collider2D>> CollidersToIgnore;

  void GrabItem(Rigidbody2D* item);
  // Requests (true) or releases (false) one ignore for every pair of a held collider and an own one.
  void RefreshNoCollide(bool ignore);
  // Lets go and takes the same item again for the new facing. The re-take's ignores replace the earlier
  // ones, so each pair stays at one request.
  void GrabItemForFlip(Rigidbody2D* item);
  void Drop();
  // Throws the held item forward with distance × kThrowForcePerUnit.
  void DropWithDistance(float distance);

  void Start() override;

  template <class V> void Visit(V& v) {
    v("hand", hand);
    v("handLeft", handLeft);
    v("handJoint", handJoint);
    v("handLeftJoint", handLeftJoint);
  }

 private:
  Routine WaitUntilCollisionReactivate(Ref<Rigidbody2D> item, std::vector<Ref<Collider2D>> itemColliders);
  Routine Throw(float distance);
  // The active colliders under the held body.
  std::vector<Ref<Collider2D>> HeldColliders() const;
  void SetIgnores(const std::vector<Ref<Collider2D>>& itemColliders, bool ignore) const;
  void DisableHandJoints();
};

}  // namespace game
