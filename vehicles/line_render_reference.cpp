/*
 * Redraws a line each frame from target2 toward target1, its length driven by the time since
 * either target last changed.
 */
#include "vehicles/line_render_reference.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LineRenderReference);

void LineRenderReference::Update() {
  if (!draw) {
    if (LineRenderer* line = lineRenderer.Get()) line->SetPositions({kParked, kParked});
    time = 0;
    return;
  }
  lineRenderer = GetComponent<LineRenderer>();
  LineRenderer* line = lineRenderer.Get();
  if (!line || !target1 || !target2) return;
  time += Time::deltaTime != 0 ? Time::deltaTime : Time::unscaledDeltaTime;
  // Comes after the time is added, so a new pair starts at length 0. After 0.15 s of the default
  // 0.3 s the line reaches halfway.
  if (!copyTarget1 || copyTarget1 != target1 || !copyTarget2 || copyTarget2 != target2) time = 0;
  const Vec3 p1 = target1->position(), p2 = target2->position();
  copyTarget1 = target1;
  copyTarget2 = target2;
  const float f = timeAnimation == 0 ? 0 : std::clamp(time / timeAnimation, 0.f, 1.f);
  const Vec3 start{p2.x, p2.y, p2.z - 0.1f};
  line->SetPositions({start, start + (p1 - p2) * f});
}

}  // namespace game
