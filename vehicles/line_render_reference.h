// LineRenderReference: the animated connection line of a dragged part: grows from the group's point
// (target2) toward the matched point (target1) over timeAnimation seconds, restarting when a target
// changes; parked far outside the view while not drawn.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/render/line_renderer.h"

namespace game {

class LineRenderReference : public Behaviour {
 public:
  static constexpr Vec3 kParked{5000, 5000, 5000};

  Ref<LineRenderer> lineRenderer;
  float time = 0;
  float timeAnimation = 0.3f;
  Ref<Transform> target1;
  Ref<Transform> target2;
  bool draw = false;

  void Update() override;

  template <class V> void Visit(V& v) { v("timeAnimation", timeAnimation); }

 private:
  Ref<Transform> copyTarget1;
  Ref<Transform> copyTarget2;
};

}  // namespace game
