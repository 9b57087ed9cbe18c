// VehicleParent: the container object of a connected group of vehicle parts; removes itself once it
// has no parts left.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

class VehicleParent : public Behaviour {
 public:
  // Asks every container to remove itself when empty.
  static inline Event<> ValidateParents;
  static inline const bool staticsReset_ = ResetOnEngineReset(ValidateParents);

  // The container's own hinge, looked up on the container when not set.
  Ref<HingeJoint2D> joint;

  // The container of a vehicle part selected with its whole group (firstSelect clear), else nullptr.
  static GameObject* WholeGroupOf(const GameObject* partObject);

  // Destroys the container's object when it has no children.
  void Validate();

  void Awake() override;
  void Update() override;
  // Ties the hinge to the middle child (index n/2) and gives a car's parts its driving drags.
  void OnTransformChildrenChanged() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) { v("joint", joint); }
};

}  // namespace game
