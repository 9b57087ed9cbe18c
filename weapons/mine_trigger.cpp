/*
 * Passes a trigger contact on to the linked explosive, if there is one.
 */
#include "weapons/mine_trigger.h"

#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"
#include "weapons/explosive.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MineTrigger);

void MineTrigger::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !_explosive) return;
  Rigidbody2D* body = other->attachedRigidbody();
  if (!body) return;
  Transform* mine = transform()->parent();
  // The mine's own body is looked for on the parent; a trigger without a parent has nothing to
  // exclude.
  if (mine && body->gameObject() == mine->gameObject()) return;
  _explosive->ExplodeNow();
}

}  // namespace game
