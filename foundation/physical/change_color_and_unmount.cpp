/*
 * Runs the fade as a routine that resumes each frame on unscaled time, so slowing or stopping game
 * time doesn't hold it up. Starts aren't merged: each runs its own timer, and the first to finish
 * destroys the object.
 */
#include "foundation/physical/change_color_and_unmount.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ChangeColorAndUnmount);
ENGINE_REGISTER_COMPONENT(ActivateChangeColor);

void ChangeColorAndUnmount::OnEnable() {
  sprite = GetComponent<SpriteRenderer>();
  Activate();
}

void ChangeColorAndUnmount::Activate() {
  // Activate can arrive before OnEnable has looked the sprite up.
  if (!sprite) sprite = GetComponent<SpriteRenderer>();
  StartRoutine(Fade());
}

Routine ChangeColorAndUnmount::Fade() {
  for (float t = 0;;) {
    t += Time::unscaledDeltaTime;
    // Writes white along with the alpha, replacing any tint. At t = 3 the alpha is 1 - 3/12 =
    // 0.75.
    if (SpriteRenderer* s = sprite.Get()) s->color = {1, 1, 1, 1 - std::min(t / kFadeSeconds, 1.f)};
    if (t >= kFadeSeconds) break;
    co_await NextFrame();
  }
  Destroy(gameObject());
}

void ActivateChangeColor::OnEnable() {
  if (ChangeColorAndUnmount* c = changeColor.Get()) c->Activate();
}

}  // namespace game
