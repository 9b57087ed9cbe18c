/*
 * Connects the child sprite's click to this object's animation once, in Awake.
 */
#include "editing/environment_buttons.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/animation.h"
#include "platform/render/clickable_sprite.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EnvironmentButtons);

void EnvironmentButtons::Awake() {
  Transform* child = transform()->Find("Button");
  ClickableSprite* button = child ? child->GetComponent<ClickableSprite>() : nullptr;
  if (!button) {
    Log::Warning("EnvironmentButtons: no clickable child \"Button\" under ", gameObject()->name);
    return;
  }
  Ref<Animation> animation = GetComponent<Animation>();
  // The handler captures a Ref to the animation, not this component, and tests it at each click,
  // so a click on an object without an Animation does nothing.
  button->onClick = [animation] {
    if (Animation* a = animation.Get()) a->Play();
  };
}

}  // namespace game
