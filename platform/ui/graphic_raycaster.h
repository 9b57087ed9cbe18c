// GraphicRaycaster: finds the graphics of its canvas under a screen point, topmost first.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer_event_data.h"

namespace engine {

class Canvas;

class GraphicRaycaster final : public Behaviour {
 public:
  // Skips graphics whose canvas group turns raycasts off and hits outside their masks.
  // Appends to results, topmost first.
  void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) const;
  Canvas* canvas() const;

  // Enabled raycasters, in the order they were enabled.
  static const std::vector<GraphicRaycaster*>& All();
  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V&) {}
};

}  // namespace engine
