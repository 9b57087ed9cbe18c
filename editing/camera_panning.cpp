/*
 * Pans, zooms and follows a target while keeping the view inside the map's bounds. Update calls
 * Pan, which either follows followTarget or, if nothing else claims the pointer, runs the pinch,
 * finger pan and wheel steps. Their results pass through Clamp and MoveCamera. The limits depend
 * on the camera size, so RecomputeLimits must run before Clamp. The flag blocker_ holds panning
 * off until the primary press is released.
 */
#include "editing/camera_panning.h"

#include <cmath>

#include "editing/drag_custom.h"
#include "editing/scene_objects_container.h"
#include "foundation/settings/map_selection.h"
#include "foundation/utils/utils.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/tween_transform.h"
#include "weapons/map_container.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraPanning);

namespace {
// The wheel changes the size by this factor per notch ("Mouse ScrollWheel" reads 0.1 a notch).
constexpr float kWheelFactorPerNotch = 0.9f;
constexpr float kAxisPerNotch = 0.1f;

bool PrimaryReleased() {
  if (Input::GetMouseButtonUp(0)) return true;
  if (Input::touchCount() == 0) return false;
  Touch t = Input::GetTouch(0);
  return t.fingerId == 0 && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
}
}  // namespace

void CameraPanning::Start() {
  int map = MapSelection::SelectedMap();
  int size = MapSelection::MapSize(map);
  if (!minZooms.empty())
    minZoom_ = minZooms[MapSelection::CheckedIndex(size, static_cast<int>(minZooms.size()), MapSelection::kDefaultSize,
                                                   "MapSize")];
  else Log::Warning("CameraPanning: no zoom-out limits authored; keeping ", minZoom_);

  dragCustom = GetComponent<DragCustom>();
  // Kept so that following a target changes only x and y.
  startZpos = transform()->position().z;
  targetPosition = transform()->position();
  cam = GetComponent<Camera>();
  eventSystem = EventSystem::current();

  MapContainer* maps = mapContainer ? mapContainer.Get() : MapContainer::Current();
  if (maps) bounds = maps->GetSceneBounds();
  else Log::Warning("CameraPanning: no map container; the view is held at the origin");
  if (Camera* c = cam.Get()) {
    RecomputeLimits(c->orthographicSize);
    // Same point and same size: this only brings the starting view inside the bounds.
    AdjustCameraBounds(Vec2(transform()->position()), c->orthographicSize);
  }
}

void CameraPanning::Update() {
  // Dragging is on by default in each frame; a pinch or pan that is running switches it off again
  // within Pan.
  SetDragEnabled(true);
  Pan();
  // Comes after Pan, so the frame of the release is still blocked.
  if (PrimaryReleased()) {
    blocker_ = false;
    // A pan whose release was not seen (a drag held the finger) must not hold the next one.
    isDragging_ = false;
    currentPanningFingerId = -1;
  }
}

void CameraPanning::Pan() {
  Camera* c = cam.Get();
  if (!c) return;
  if (Transform* target = followTarget.Get()) {
    Vec3 p = transform()->position();
    // At 0.005 s a frame the camera covers half the distance; from 0.01 s upward the factor is
    // held at 1 and it lands on the target.
    float k = Mathf::Clamp01(100 * Time::deltaTime);
    Vec3 t = target->position();
    transform()->SetPosition({p.x + (t.x - p.x) * k, p.y + (t.y - p.y) * k, startZpos});
    Zoom();
    AdjustCameraBounds(Vec2(transform()->position()), c->orthographicSize);
    return;
  }
  int touches = Input::touchCount();
  if (Utils::MouseOverUI(eventSystem.Get()) && touches < 2) {
    // Lasts until the release, so that a press which starts on the UI and slides off it does not
    // become a pan.
    blocker_ = true;
    return;
  }
  DragCustom* drag = dragCustom.Get();
  bool dragFree = !drag || (!drag->obj() && !drag->currentDraggingGameObject);
  SceneObjectsContainer* registry = sceneObjectsContainer ? sceneObjectsContainer.Get() : SceneObjectsContainer::obj();
  // A second finger takes precedence over a special effect, so pinching still works while one is
  // selected.
  bool effectFree = !registry || !registry->actualSpecialEffect || touches >= 2;
  if (!dragFree || !effectFree || blocker_) return;
  Zoom();
  Paning();
  WheelZoom();
}

void CameraPanning::Zoom() {
  Camera* c = cam.Get();
  if (Input::touchCount() != 2 || !c) {
    isZooming = false;
    return;
  }
  SetDragEnabled(false);
  Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
  if (t0.phase == TouchPhase::Began || t1.phase == TouchPhase::Began) {
    Vec3 w0 = WorldPoint(t0.position), w1 = WorldPoint(t1.position);
    // The midpoint is fixed when a finger lands and stays the anchor for the whole pinch.
    offset = {(w0.x + w1.x) * 0.5f, (w0.y + w1.y) * 0.5f, 0};
  }
  // The desktop's second finger mirrors the mouse about a frozen first one, so one moving finger pinches.
  if (t0.phase != TouchPhase::Moved && t1.phase != TouchPhase::Moved) return;
  float previous = Vec2::Distance(t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
  float current = Vec2::Distance(t0.position, t1.position);
  // Spreading the fingers shrinks the size, which zooms in: from 100 to 120 pixels apart, with
  // zoomSpeed times the frame time at 0.05, the size drops by 1. Unscaled time keeps this working
  // while paused.
  float size = c->orthographicSize - zoomSpeed * Time::unscaledDeltaTime * (current - previous);
  // maxZoom_ is the smallest size, the closest view, and minZoom_ the largest.
  if (size < maxZoom_) size = maxZoom_;
  else if (size > minZoom_) size = minZoom_;
  AdjustCameraBounds(Vec2(offset), size);
}

void CameraPanning::WheelZoom() {
  Camera* c = cam.Get();
  float axis = Input::GetAxis("Mouse ScrollWheel");
  if (!c || axis == 0 || zoomSpeed <= 0 || Input::touchCount() >= 2) return;
  if (EventSystem::IsScreenPointOverUI(Input::mousePosition())) return;
  // One notch forward takes size 20 to 18. The power makes a notch back undo it exactly, as 18 /
  // 0.9 is 20. Here zoomSpeed only switches the wheel on or off.
  float size = c->orthographicSize * std::pow(kWheelFactorPerNotch, axis / kAxisPerNotch);
  AdjustCameraBounds(Vec2(WorldPoint(Input::mousePosition())), Mathf::Clamp(size, maxZoom_, minZoom_));
}

void CameraPanning::Paning() {
  Camera* c = cam.Get();
  if (Input::touchCount() == 0 || !c) return;
  Touch t = Input::GetTouch(0);
  switch (t.phase) {
    case TouchPhase::Began:
      if (isDragging_) return;
      isDragging_ = true;
      currentPanningFingerId = t.fingerId;
      // Starts from where the camera is now, since targetPosition may be out of date after other
      // movement.
      targetPosition = transform()->position();
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
      // Only the finger that began the pan moves the view, so another finger that becomes touch 0
      // causes no jump.
      if (t.fingerId != currentPanningFingerId) return;
      SetDragEnabled(false);
      if (speed > 0) {
        // The world point under the finger stays under it, whatever the frame time.
        Vec3 moved = WorldPoint(t.position) - WorldPoint(t.position - t.deltaPosition);
        targetPosition.x -= moved.x;
        targetPosition.y -= moved.y;
      }
      RecomputeLimits(c->orthographicSize);
      // MoveCamera stores the clamped point in targetPosition, so dragging past an edge builds up
      // no excess to be dragged back.
      MoveCamera(Clamp(Vec2(targetPosition)), targetPosition.z);
      return;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (t.fingerId != currentPanningFingerId) return;
      isDragging_ = false;
      currentPanningFingerId = -1;
      return;
  }
}

// Changes the size while the target keeps its place on screen. With the camera at x 0, the target
// at 10 and 10 pixels a unit, the shift is 100 pixels. Halving the size gives 20 pixels a unit and
// puts the target 200 pixels out; taking off the shift leaves 100, which is x 5. From there the
// target is again 100 pixels away.
void CameraPanning::AdjustCameraBounds(Vec2 target, float zoom) {
  Camera* c = cam.Get();
  if (!c) return;
  Vec3 s0 = c->WorldToScreenPoint(transform()->position());
  Vec3 s1 = c->WorldToScreenPoint({target.x, target.y, 0});
  // Must stand between the two projections of the target, one at the old size and one at the new.
  c->orthographicSize = zoom;
  Vec3 s2 = c->WorldToScreenPoint({target.x, target.y, 0});
  Vec3 shift = s1 - s0;
  Vec3 p = Vec2(shift).Magnitude() < 0.00001f ? c->ScreenToWorldPoint(s2) : c->ScreenToWorldPoint(s2 - shift);
  RecomputeLimits(zoom);
  MoveCamera(Clamp(Vec2(p)), transform()->position().z);
}

void CameraPanning::RecomputeLimits(float size) {
  xValueMin = bounds.center.x - bounds.extents.x;
  xValueMax = bounds.center.x + bounds.extents.x;
  yValueMin = bounds.center.y - bounds.extents.y;
  yValueMax = bounds.center.y + bounds.extents.y;
  camHeight = size;
  camWidth = size * (cam ? cam->aspect() : 1.f);
  // The camera's centre stays half a view away from the edge: bounds from -50 to 50 and a
  // half-width of 20 allow -30 to 30.
  minX = xValueMin + camWidth;
  maxX = xValueMax - camWidth;
  minY = yValueMin + camHeight;
  maxY = yValueMax - camHeight;
}

Vec2 CameraPanning::Clamp(Vec2 p) const {
  float x = p.x < minX ? minX : (p.x > maxX ? maxX : p.x);
  float y = p.y < minY ? minY : (p.y > maxY ? maxY : p.y);
  // When the view is larger than the bounds the limits cross, so the centre is used instead.
  // Extents of 50 with a half-height of 60 would give a minimum of 10 and a maximum of -10.
  if (camHeight > bounds.extents.y) y = bounds.center.y;
  if (camWidth > bounds.extents.x) x = bounds.center.x;
  return {x, y};
}

void CameraPanning::MoveCamera(Vec2 p, float z) {
  targetPosition = {p.x, p.y, z};
  transform()->SetPosition(targetPosition);
}

Vec3 CameraPanning::WorldPoint(Vec2 screen) const {
  // Uses cam unchecked; callers test it first.
  Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y, 0};
}

void CameraPanning::SetDragEnabled(bool on) const {
  if (DragCustom* d = dragCustom.Get(); d && d->enabled() != on) d->SetEnabled(on);
}

void CameraPanning::DoShake() { Tween::ShakePosition(transform(), 5, {3, 3}, 20, true).SetUpdate(true); }

bool CameraPanning::CheckRaycast() {
  Camera* c = cam.Get();
  if (!c) return false;
  if (isDragging_) return true;
  Vec2 origin = Vec2(WorldPoint(Input::mousePosition()));
  // A ray along the camera's view meets the 2D world in one point.
  Collider2D* col = Physics2D::OverlapPoint(origin);
  // Holding the primary button over a collider without the ignored tag stops panning until
  // release. The result does not report this: it is false only when there is no camera.
  if (col && !col->CompareTag(tagToIgnore) && Input::GetMouseButton(0)) blocker_ = true;
  return true;
}

CameraPanning::DraggedDirection CameraPanning::GetDragDirection(Vec3 dragVector) {
  DraggedDirection d;
  // The longer axis decides. A tie goes to the vertical, so (3, 3) is Up, and a zero vector is
  // Down.
  if (std::abs(dragVector.x) > std::abs(dragVector.y))
    d = dragVector.x > 0 ? DraggedDirection::Right : DraggedDirection::Left;
  else d = dragVector.y > 0 ? DraggedDirection::Up : DraggedDirection::Down;
  Log::Debug("Drag direction ", static_cast<int>(d));
  return d;
}

}  // namespace game
