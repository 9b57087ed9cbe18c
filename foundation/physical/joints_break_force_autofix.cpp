/*
 * Multiplies the current break limits by the scale, so calls compound: two at scale 0.5 leave a
 * quarter of the first values. Run it once per scaling.
 */
#include "foundation/physical/joints_break_force_autofix.h"

#include "platform/core/game_object.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JointsBreakForceAutofix);

void JointsBreakForceAutofix::FixJoints() {
  float s = transform()->localScale().x;
  for (Joint2D* j : gameObject()->GetComponentsInChildren<Joint2D>()) {
    j->SetBreakForce(j->breakForce() * s);
    j->SetBreakTorque(j->breakTorque() * s);
  }
}

}  // namespace game
