// Canvas: the root of a user-interface tree, drawn over the world in screen space. A root canvas sets its
// own Transform so that canvas units map to screen pixels: position at the screen centre, scale = the
// scale factor of its CanvasScaler (1 without one).
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Higher orders draw on top and take pointer hits first.
  int sortingOrder = 0;

  // No enabled canvas above this one in the hierarchy.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Canvas units per screen pixel's inverse: screen pixels = canvas units × scaleFactor.
  float scaleFactor() const;
  // The root canvas's size in canvas units (the screen size divided by the scale factor).
  Vec2 CanvasSize() const;

  // Lays out every canvas now (scaler, rect transforms, layout groups).
  static void ForceUpdateCanvases();
  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& All();
  // Root canvases sorted for drawing: lowest sorting order first.
  static std::vector<Canvas*> RootsInDrawOrder();

  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
  }

  // Puts the root canvas's Transform at the screen centre with the scaler's scale.
  void UpdateRootTransform();
};

}  // namespace engine
