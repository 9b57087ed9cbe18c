/*
 * Checks touches in each physics step and zeroes the held body's local rotation.
 */
#include "editing/rotate_object_when_freezed.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RotateObjectWhenFreezed);

void RotateObjectWhenFreezed::FixedUpdate() {
  Rigidbody2D* body = dragCustom ? dragCustom->obj() : nullptr;
  if (!body) return;
  bool frozen = body->constraints() == RigidbodyConstraints2D::FreezeAll;
  if ((!frozen && Time::timeScale > 0) || Input::touchCount() < 2) return;
  Touch second = Input::GetTouch(1);
  if (second.phase == TouchPhase::Began) dragStartPosition = second.position;
  // Applies in each step while both fingers stay down, not only in the one where the second finger
  // lands.
  body->transform()->SetLocalRotation(0);
}

}  // namespace game
