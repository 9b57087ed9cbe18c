/*
 * Sprite colour and alpha tweens built on the generic To; Fade writes alpha alone, so red, green
 * and blue stay free to change.
 */
#include "platform/tween/tween_render.h"

#include "platform/render/sprite_renderer.h"

namespace engine::Tween {

Tweener Color(SpriteRenderer* s, engine::Color end, float d) {
  return To<engine::Color>(
      s, [s] { return s->color; }, [s](engine::Color c) { s->color = c; }, end, d);
}
Tweener Fade(SpriteRenderer* s, float alpha, float d) {
  return To<float>(
      s, [s] { return s->color.a; }, [s](float a) { s->color.a = a; }, alpha, d);
}

}  // namespace engine::Tween
