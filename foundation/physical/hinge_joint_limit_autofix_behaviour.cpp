/*
 * Adapts the joints at start when the object's local x scale is 0 or negative, and records the
 * outcome in isFlipped_. A positive scale leaves the joints alone.
 */
#include "foundation/physical/hinge_joint_limit_autofix_behaviour.h"

#include "platform/core/game_object.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/slider_joint2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HingeJointLimitAutofixBehaviour);

namespace {
// Negating a range swaps its ends: -10 to 45 becomes -45 to 10, so min stays below max.
template <class J> void MirrorLimits(GameObject* g) {
  for (J* j : g->GetComponentsInChildren<J>())
    if (j->useLimits()) {
      JointAngleLimits2D l = j->limits();
      j->SetLimits({-l.max, -l.min});
    }
}
}  // namespace

// Mirroring twice undoes itself, so this must run once per object.
void HingeJointLimitAutofixBehaviour::Start() {
  isFlipped_ = false;
  if (transform()->localScale().x > 0) return;
  isFlipped_ = true;
  MirrorLimits<HingeJoint2D>(gameObject());
  MirrorLimits<SliderJoint2D>(gameObject());
  for (FixedJoint2D* j : gameObject()->GetComponentsInChildren<FixedJoint2D>()) {
    Rigidbody2D* body = j->connectedBody();
    // Cleared first, so the next call is a real change of body.
    j->SetConnectedBody(nullptr);
    j->SetConnectedBody(body);
  }
}

}  // namespace game
