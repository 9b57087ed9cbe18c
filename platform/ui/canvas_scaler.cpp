/*
 * Computes the scale between canvas units and screen pixels, and applies the scale of the first
 * enabled scaler to lengths given at the reference resolution.
 */
#include "platform/ui/canvas_scaler.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_screen.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blending the logarithms makes doubling and halving cancel out: with sx 2, sy 0.5 and m 0.5 the
  // result is 1, where a linear blend would give 1.25.
  return std::exp2(Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), m));
}

float CanvasScaler::ReferencePixelsToScreen(float referencePixels) {
  Vec2 screen = UiScreen::Size();
  for (Canvas* c : Canvas::All())
    if (auto* s = c->GetComponent<CanvasScaler>(); s && s->isActiveAndEnabled())
      return referencePixels * s->ComputeScaleFactor(screen);
  return referencePixels * screen.x / kDefaultReference.x;
}

ENGINE_REGISTER_COMPONENT(CanvasScaler);

}  // namespace engine
