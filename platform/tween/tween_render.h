// Sprite tweens: colour and alpha of sprite renderers, linked to the renderer.
#pragma once
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {

class SpriteRenderer;

namespace Tween {

Tweener Color(SpriteRenderer* s, engine::Color end, float duration);
Tweener Fade(SpriteRenderer* s, float alpha, float duration);

}  // namespace Tween
}  // namespace engine
