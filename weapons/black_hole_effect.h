// BlackHoleEffect: the black-hole tool of the effects panel. Every frame it pulls the bodies within
// Radius toward itself with Force and follows the pointer; the release of the pointer or a second
// finger ends it (the second finger also frees the camera).
#pragma once
#include "platform/render/camera.h"
#include "weapons/weapon.h"

namespace game {

class BlackHoleEffect : public Weapon {
 public:
  float Radius = 8;
  float Force = 60;
  Ref<Camera> _camera;

  // One frame's pull toward the tool.
  void Fire() override;
  // The pull, the move to the pointer and the end on release.
  void OnUpdate();
  void Update() override;

  template <class V> void Visit(V& v) {
    Weapon::Visit(v);
    v("Radius", Radius);
    v("Force", Force);
  }
};

}  // namespace game
