// CanvasScaler: the scale of a root canvas. With ScaleWithScreenSize the canvas keeps the reference
// resolution's proportions, matching the width (0), the height (1) or a blend (log-space) of both.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler final : public Behaviour {
 public:
  static constexpr Vec2 kDefaultReference{1920, 1080};

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution = kDefaultReference;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  // Used by ConstantPixelSize.
  float scaleFactor = 1;
  float referencePixelsPerUnit = 100;

  // Screen pixels per canvas unit for a screen size in pixels.
  float ComputeScaleFactor(Vec2 screen) const;

  // A length given in pixels at the reference resolution, in pixels of the current screen (touch
  // thresholds). Uses the first enabled scaler; without one the reference 1920×1080 matched by width.
  static float ReferencePixelsToScreen(float referencePixels);

  template <class V> void Visit(V& v) {
    v("uiScaleMode", uiScaleMode);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
    v("referencePixelsPerUnit", referencePixelsPerUnit);
  }
};

}  // namespace engine
