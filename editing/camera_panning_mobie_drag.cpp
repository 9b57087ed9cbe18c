/*
 * Awake copies the mesh's world box; a drag event then turns finger movement into a target point,
 * solves for a camera centre and clamps it to limits computed afresh for the given size.
 * RecomputeLimits reads Cam without a check, so its callers make sure of the camera first.
 */
#include "editing/camera_panning_mobie_drag.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CameraPanningMobieDrag);

namespace {
constexpr float kDragFactor = -0.7f;
constexpr float kMinShift = 0.00001f;
}  // namespace

void CameraPanningMobieDrag::Awake() {
  if (!Cam) Cam = Camera::main();
  MeshRenderer* m = mesh.Get();
  if (!m) {
    Log::Warning("CameraPanningMobieDrag: no mesh renderer for the bounds on ", gameObject()->name);
    return;
  }
  bounds = m->bounds();
  if (Camera* c = Cam.Get()) RecomputeLimits(c->orthographicSize);
}

void CameraPanningMobieDrag::RecomputeLimits(float size) {
  Vec2 centre = mesh ? Vec2(mesh->transform()->position()) : bounds.center;
  xValueMin = centre.x - bounds.extents.x;
  xValueMax = centre.x + bounds.extents.x;
  yValueMin = centre.y - bounds.extents.y;
  yValueMax = centre.y + bounds.extents.y;
  // Orthographic size is half the view height, so these are half extents. With a box from -50 to
  // 50, size 10 and aspect 2, camWidth is 20 and the centre may range from -30 to 30.
  camHeight = size;
  camWidth = size * Cam->aspect();
  minX = xValueMin + camWidth;
  maxX = xValueMax - camWidth;
  minY = yValueMin + camHeight;
  maxY = yValueMax - camHeight;
}

void CameraPanningMobieDrag::OnDragCamera(const PointerEventData& e) {
  Camera* c = Cam.Get();
  if (!c) return;
  // The negative factor aims against the finger: 10 pixels at sensitivity 5 and a 0.02 s frame
  // give 10 * 5 * 0.02 * -0.7 = -0.7 units.
  Vec2 target = Vec2(c->transform()->position()) + e.delta * (Sensitivity * Time::deltaTime * kDragFactor);
  AdjustCameraBounds(target, c->orthographicSize);
}

void CameraPanningMobieDrag::AdjustCameraBounds(Vec2 target, float zoom) {
  Camera* c = Cam.Get();
  if (!c) return;
  Transform* t = c->transform();
  Vec3 s0 = c->WorldToScreenPoint(t->position());
  Vec3 s1 = c->WorldToScreenPoint({target.x, target.y, 0});
  c->orthographicSize = zoom;
  Vec3 s2 = c->WorldToScreenPoint({target.x, target.y, 0});
  Vec3 shift = s1 - s0;
  Vec3 p = c->ScreenToWorldPoint(Vec2(shift).Magnitude() < kMinShift ? s2 : s2 - shift);
  RecomputeLimits(zoom);
  float x = p.x < minX ? minX : (p.x > maxX ? maxX : p.x);
  float y = p.y < minY ? minY : (p.y > maxY ? maxY : p.y);
  // A view taller than the box makes minY exceed maxY, so the clamp above has no valid range and
  // the box centre replaces its result; the width works alike.
  if (camHeight > bounds.extents.y) y = bounds.center.y;
  if (camWidth > bounds.extents.x) x = bounds.center.x;
  t->SetPosition({x, y, p.z});
}

}  // namespace game
