// Camera: an orthographic view. orthographicSize is half the view height in world units; the position
// and rotation come from the transform. Screen points are pixels of the camera's target with the origin
// at the bottom-left corner; viewport points run 0..1.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/render/render_texture.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Behaviour {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::FromRGBA8(49, 77, 121);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  // Cameras draw in increasing depth.
  float depth = 0;
  // Game-object layers this camera draws.
  uint32_t cullingMask = LayerMask::kAll;
  // Draws into this texture instead of the screen when set.
  std::shared_ptr<RenderTexture> targetTexture;

  // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
  static Camera* main();
  // Enabled cameras in draw order.
  static std::vector<Camera*> allCameras();

  // Width / height of the target, unless set with SetAspect.
  float aspect() const;
  void SetAspect(float a) { aspectOverride_ = a; }
  void ResetAspect() { aspectOverride_ = 0; }
  int pixelWidth() const;
  int pixelHeight() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  // 2D: the world point under the screen point (z of the camera).
  Vec3 ScreenPointToRay(Vec3 screen) const { return ScreenToWorldPoint(screen); }
  // World rectangle the camera sees (ignoring rotation: its bounding box).
  Bounds ViewBounds() const;

  // Draws the world now into targetTexture (or the current output when it has none). Not inside a pass.
  void Render();

  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("orthographicSize", orthographicSize);
    v("backgroundColor", backgroundColor);
    v("clearFlags", clearFlags);
    v("depth", depth);
    v("cullingMask", cullingMask);
  }

 private:
  float aspectOverride_ = 0;
};

}  // namespace engine
