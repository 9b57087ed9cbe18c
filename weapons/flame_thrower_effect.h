// FlameThrowerWffect: the flame tool of the effects panel. It stays where it was pressed and sprays
// its flame particles toward the pointer (the emitter's x axis turns to the pointer's world point);
// the flames set alight what they touch. The release of the pointer or a second finger ends it (the
// second finger also frees the camera).
#pragma once
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "weapons/weapon.h"

namespace game {

class FlameThrowerWffect : public Weapon {
 public:
  // On the tool's own object, so that its collisions reach the tool.
  Ref<ParticleSystem> particles;
  Ref<Camera> _camera;
  // The pointer's world point of the last frame.
  Vec3 pointingTarget;

  // The aim at the pointer and the end on release.
  void OnUpdate();
  void Update() override;
  // Sets what a flame touches on fire when it can burn; takes the place of the entity's own handler.
  void OnParticleCollision(GameObject* other) override;

  template <class V> void Visit(V& v) {
    Weapon::Visit(v);
    v("particles", particles);
  }
};

}  // namespace game
