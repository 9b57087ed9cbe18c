// User-interface tweens: anchored position and size of rect transforms, colour and alpha of graphics
// (images, texts) and canvas groups. Each is linked to its component.
#pragma once
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {

class RectTransform;
class Graphic;
class CanvasGroup;

namespace Tween {

// Anchored position in canvas units.
Tweener AnchorMove(RectTransform* r, Vec2 end, float duration);
Tweener AnchorMoveX(RectTransform* r, float x, float duration);
Tweener AnchorMoveY(RectTransform* r, float y, float duration);
// The size delta in canvas units.
Tweener Size(RectTransform* r, Vec2 end, float duration);
Tweener Color(Graphic* g, engine::Color end, float duration);
Tweener Fade(Graphic* g, float alpha, float duration);
Tweener Fade(CanvasGroup* g, float alpha, float duration);

}  // namespace Tween
}  // namespace engine
