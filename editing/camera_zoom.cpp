/*
 * Runs only in frames with exactly two touches: it records fingers that have just gone down,
 * changes the size from the spread, then recentres the view if a finger went down.
 */
#include "editing/camera_zoom.h"

#include "editing/touch_spread.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraZoom);

void CameraZoom::Start() {
  mainCamera = Camera::main();
  lastTouchPositions = {};
}

void CameraZoom::Update() {
  Camera* c = mainCamera.Get();
  if (!c || Input::touchCount() != 2) return;
  Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  bool began = false;
  for (int i = 0; i < 2; ++i) {
    Touch t = i == 0 ? a : b;
    if (t.phase != TouchPhase::Began) continue;
    lastTouchPositions[i] = t.position;
    began = true;
  }
  float size = c->orthographicSize;
  if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
    TouchSpread s = TouchSpread::Of(a, b);
    // At zoomSpeed 0.5 and a 0.02 s frame, a spread growing from 100 to 150 pixels takes 0.5 off
    // the size.
    size -= zoomSpeed * Time::unscaledDeltaTime * (s.current - s.previous);
  }
  c->orthographicSize = Mathf::Clamp(size, minZoom, maxZoom);
  // The new size must be set first, because ScreenToWorldPoint depends on it. The camera keeps its
  // own z.
  if (began) {
    Vec2 mid = (lastTouchPositions[0] + lastTouchPositions[1]) * 0.5f;
    Vec3 p = c->ScreenToWorldPoint({mid.x, mid.y, 0});
    Transform* t = c->transform();
    t->SetPosition({p.x, p.y, t->position().z});
  }
}

}  // namespace game
