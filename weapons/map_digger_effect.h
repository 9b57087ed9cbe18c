// MapDiggerEffect: the ground digger of the effects panel. While the pointer is held, a ray from the
// camera through the pointer finds the diggable mesh under it; each maxTimeToDestroy seconds of game
// time on the ground digs one cell there: the mesh the ray hit loses the cell, its grid mask hides the
// cell, and ruberoid lying on it vanishes. The progress ring grows with the timer and starts again
// from nothing for the next cell and at every release.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/raycast.h"
#include "platform/render/camera.h"
#include "weapons/weapon.h"

namespace game {

class MeshCreator;

class MapDiggerEffect : public Weapon {
 public:
  static constexpr float kRuberoidRadius = 0.3f;
  static constexpr float kDigSoundDelay = 0.25f;

  uint32_t diggableGroundLayer = 0;
  uint32_t ruberoidLayer = 0;
  Ref<Transform> timerCircleTransform;
  Ref<Transform> timerCircle;
  std::shared_ptr<AudioClip> digClip;
  std::shared_ptr<AudioClip> blockBreakClip;
  Ref<Camera> _camera;
  float timer = 0;
  float maxTimeToDestroy = 1;
  float digSoundDelay = kDigSoundDelay;
  // Unscaled time of the last dig sound.
  float lastFrame = 0;
  // The mesh of the last hit.
  Ref<MeshCreator> meshCreator;

  void Update() override;
  // The dig step for ground made of cell objects: the cell under the pointer (a 2D query against
  // diggableGroundLayer) is removed from the map grid each maxTimeToDestroy seconds, with the same
  // timer, sounds and ring. No scene has such ground yet.
  void raycast2D();

  template <class V> void Visit(V& v) {
    Weapon::Visit(v);
    v("diggableGroundLayer", diggableGroundLayer);
    v("ruberoidLayer", ruberoidLayer);
    v("timerCircleTransform", timerCircleTransform);
    v("timerCircle", timerCircle);
    v("digClip", digClip);
    v("blockBreakClip", blockBreakClip);
    v("maxTimeToDestroy", maxTimeToDestroy);
  }

 private:
  // One frame of digging at the pointer.
  void DigStep(const Camera& camera);
  // Runs the timer, the dig sounds and the ring for a frame on (hit) or off the ground; true when a
  // cell is due.
  bool Advance(bool hit);
  // The cell at the hit goes: from the hit's own mesh, its grid mask and the ruberoid on it.
  void Dig(const RaycastHit& hit);
  void ShowRing(bool shown);
};

}  // namespace game
