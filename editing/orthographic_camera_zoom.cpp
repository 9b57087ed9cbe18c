/*
 * Update and Zoom both subtract scaled input from the main camera's size, but clamp differently:
 * Update to the serialised limits, Zoom to the fixed wide ones. ListenInputForZoom goes through
 * Zoom.
 */
#include "editing/orthographic_camera_zoom.h"

#include "editing/touch_spread.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(OrthographicCameraZoom);

namespace {
constexpr float kWideMin = 150;
constexpr float kWideMax = 900;
constexpr float kPixelsToZoom = -0.001f;
}  // namespace

void OrthographicCameraZoom::Update() {
  float scroll = Input::GetAxis("Mouse ScrollWheel");
  Camera* c = Camera::main();
  // With the wheel at rest the size is not clamped either.
  if (scroll == 0 || !c) return;
  c->orthographicSize = Mathf::Clamp(c->orthographicSize - scroll * zoomSpeed, minZoom, maxZoom);
}

void OrthographicCameraZoom::Zoom(float value) {
  if (Camera* c = Camera::main())
    c->orthographicSize = Mathf::Clamp(c->orthographicSize - zoomSpeed * value, kWideMin, kWideMax);
}

void OrthographicCameraZoom::ListenInputForZoom() {
  if (Input::touchCount() >= 2) {
    TouchSpread s = TouchSpread::Of(Input::GetTouch(0), Input::GetTouch(1));
    // Fingers spreading from 200 to 300 pixels give -100 × -0.001 = 0.1, so the size shrinks and
    // the view zooms in.
    Zoom((s.previous - s.current) * kPixelsToZoom);
  }
  // Runs even without scrolling, and then still clamps the size.
  Zoom(Input::GetAxis("Mouse ScrollWheel"));
}

}  // namespace game
