/*
 * Turns a press and release on the same object into one click, testing the pointer against the
 * collider again at release.
 */
#include "platform/render/clickable_sprite.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ClickableSprite);

void ClickableSprite::OnMouseUp() {
  bool wasPressed = pressed_;
  // Cleared before any early exit or callback, so one press yields at most one click.
  pressed_ = false;
  if (wasPressed && enabled() && onClick && PointerOver()) onClick();
}

bool ClickableSprite::PointerOver() const {
  Camera* cam = Camera::main();
  auto* collider = GetComponent<Collider2D>();
  if (!cam || !collider) return false;
  Vec2 mouse = Input::mousePosition();
  return collider->OverlapPoint(Vec2(cam->ScreenToWorldPoint({mouse.x, mouse.y, 0})));
}

}  // namespace engine
