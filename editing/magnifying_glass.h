// MagnifyingGlass: shows a magnifier under the finger once a body has been held for timer seconds of
// real time. Its size follows the setting "MagnifyingGlass" (0 hides it), also when the settings menu
// changes it.
#pragma once
#include "editing/drag_custom.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/camera.h"

namespace game {

class MagnifyingGlass : public Behaviour {
 public:
  Ref<DragCustom> dragCustom;
  // Seconds of holding before the magnifier shows.
  float timer = 1;
  Ref<GameObject> magnifyingGlass;
  bool showMagnifying = false;
  Ref<Camera> cam;
  float standardScale = 1;
  float waitTimer = 0;

  // Re-reads the setting and scales the magnifier to it.
  void MagnifyingChanged();

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  template <class V> void Visit(V& v) {
    v("dragCustom", dragCustom);
    v("timer", timer);
    v("magnifyingGlass", magnifyingGlass);
    v("cam", cam);
  }
};

}  // namespace game
