// The slides and turns of the HUD panels: eased by the panel's curve, in unscaled time, so they run
// while the game is paused.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

struct PanelSlide {
  static constexpr float kSlideSeconds = 0.6f;
  static constexpr float kTurnSeconds = 0.5f;

  // Slides the panel's anchored x (or y) to the value in kSlideSeconds; nothing when rect is null.
  static Tweener SlideX(RectTransform* rect, float x, const AnimationCurve& curve);
  static Tweener SlideY(RectTransform* rect, float y, const AnimationCurve& curve);
  // Turns the object about the depth axis to the angle (degrees) in kTurnSeconds.
  static Tweener TurnTo(Transform* t, float degrees, const AnimationCurve& curve);
};

}  // namespace game
