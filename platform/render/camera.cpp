/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen space.
 * Screen conversions go through viewport space, so the view's size and rotation are handled in one
 * pair of functions that undo each other. Pixel size comes from the target texture or the screen,
 * and the aspect follows from it unless overridden.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

namespace {
// Non-owning pointers in the order of enabling; OnDisable must remove a camera before it dies or
// the list would dangle.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}
}  // namespace

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Registry()) {
    // A camera already marked for destruction may still be listed, so it is passed over.
    if (c->IsDestroyRequested()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (!c->IsDestroyRequested()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
    // Equal depths fall back to the instance ID, so the draw order does not depend on which camera
    // was enabled first.
    return a->depth != b->depth ? a->depth < b->depth : a->GetInstanceID() < b->GetInstanceID();
  });
  return out;
}

// At least 1 pixel for the screen, so aspect and ScreenToViewportPoint do not divide by zero.
int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : std::max(1, Screen::height()); }
float Camera::aspect() const {
  return aspectOverride_ > 0 ? aspectOverride_ : float(pixelWidth()) / float(pixelHeight());
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 cam = transform()->position();
  // Turning by the negative camera rotation brings the offset into the camera's axes. With size 5
  // and aspect 2 the view is 20 by 10, so a point 5 units to the right gets x = 5 / 20 + 0.5 =
  // 0.75.
  Vec2 local = engine::Rotate(Vec2(world) - Vec2(cam), -transform()->rotation());
  float h = 2 * orthographicSize, w = h * aspect();
  return {local.x / w + 0.5f, local.y / h + 0.5f, world.z - cam.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec3 cam = transform()->position();
  float h = 2 * orthographicSize, w = h * aspect();
  Vec2 world = Vec2(cam) + engine::Rotate({(viewport.x - 0.5f) * w, (viewport.y - 0.5f) * h}, transform()->rotation());
  return {world.x, world.y, cam.z + viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const { return {s.x / pixelWidth(), s.y / pixelHeight(), s.z}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Bounds Camera::ViewBounds() const {
  // Starts as a single corner and grows over the other three, which gives the enclosing box of a
  // rotated view.
  Bounds b{Vec2(ViewportToWorldPoint({0, 0, 0})), {}};
  b.Encapsulate(Vec2(ViewportToWorldPoint({1, 0, 0})));
  b.Encapsulate(Vec2(ViewportToWorldPoint({1, 1, 0})));
  b.Encapsulate(Vec2(ViewportToWorldPoint({0, 1, 0})));
  return b;
}

void Camera::Render() { RenderSystem::RenderCamera(*this); }

}  // namespace engine
