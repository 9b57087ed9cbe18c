// CameraPanning: the sandbox camera. One finger drags the view (the world point under the finger stays
// under it), two fingers pinch about the point between them, the wheel zooms about the pointer; after
// every move the camera centre is clamped so the view stays inside the map's scene bounds. It can
// follow an object, gives way to object dragging and to the user interface, and can shake the view.
// Sits on the camera's object beside DragCustom, which it switches off while it pans or pinches.
#pragma once
#include <string>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace game {

class DragCustom;
class MapContainer;
class SceneObjectsContainer;

class CameraPanning : public Behaviour {
 public:
  enum class DraggedDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

  Ref<MapContainer> mapContainer;
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  // 0 locks one-finger panning; any positive value pans with the finger.
  float speed = 0.5f;
  // Size change per pixel of pinch spread per unscaled second; 0 locks pinch and wheel zoom.
  float zoomSpeed = 10;
  Ref<Camera> cam;
  Ref<EventSystem> eventSystem;
  // Zoom-out limits, one per map size.
  std::vector<float> minZooms;
  // The view follows this transform while set.
  Ref<Transform> followTarget;
  int currentPanningFingerId = -1;
  bool isZooming = false;
  float startZpos = 0;
  Bounds bounds;
  float xValueMin = 0, xValueMax = 0, yValueMin = 0, yValueMax = 0;
  float camHeight = 0, camWidth = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  Vec3 targetPosition;
  Vec3 offset;
  std::string tagToIgnore = "IgnorePanning";
  Ref<DragCustom> dragCustom;

  // Smallest orthographic size the pinch allows (closest view) and the largest (widest view).
  float maxZoom() const { return maxZoom_; }
  void SetMaxZoom(float v) { maxZoom_ = v; }
  float minZoom() const { return minZoom_; }
  void SetMinZoom(float v) { minZoom_ = v; }
  bool blockerIsActive() const { return blocker_; }
  bool isDragging() const { return isDragging_; }

  // Lets the view move again while an effect tool is armed (a second finger touched the screen).
  void DeactivateBlocker() { blocker_ = false; }
  void ActivateBlocker() { blocker_ = true; }
  // Shakes the camera position for 5 s of unscaled time, fading out.
  void DoShake();
  // Sets the blocker when the pointer presses a collider not tagged tagToIgnore and no pan runs;
  // false when the test failed.
  bool CheckRaycast();
  // The main direction of a drag vector (also logged).
  static DraggedDirection GetDragDirection(Vec3 dragVector);

  // Sets the size to zoom keeping the world point target at its place on the screen, then clamps.
  void AdjustCameraBounds(Vec2 target, float zoom);

  void Start() override;
  void Update() override;

  template <class V> void Visit(V& v) {
    v("mapContainer", mapContainer);
    v("sceneObjectsContainer", sceneObjectsContainer);
    v("speed", speed);
    v("zoomSpeed", zoomSpeed);
    v("minZooms", minZooms);
    v("maxZoom", maxZoom_);
    v("minZoom", minZoom_);
    v("tagToIgnore", tagToIgnore);
  }

 private:
  void Pan();
  void Zoom();
  void WheelZoom();
  void Paning();
  void RecomputeLimits(float size);
  // The camera centre for a wished position: inside the limits, on the box centre when the view is
  // wider or taller than the box.
  Vec2 Clamp(Vec2 p) const;
  void MoveCamera(Vec2 p, float z);
  Vec3 WorldPoint(Vec2 screen) const;
  void SetDragEnabled(bool on) const;

  float maxZoom_ = 3;
  float minZoom_ = 150;
  bool blocker_ = false;
  bool isDragging_ = false;
};

}  // namespace game
