/*
 * Runs the flame tool frame by frame: Update() checks for the ending finger, keeps the particles
 * playing, then lets OnUpdate() fire, aim and watch for the release. Particle hits arrive
 * separately and light what can burn.
 */
#include "weapons/flame_thrower_effect.h"

#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/serial/type_registry.h"
#include "weapons/inflamable.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FlameThrowerWffect);

void FlameThrowerWffect::Update() {
  // Looked up again each frame until a camera is found; without one the tool still fires but does
  // not turn.
  if (!_camera) _camera = Camera::main();
  if (EndedBySecondFinger()) return;
  if (ParticleSystem* p = particles.Get(); p && !p->isPlaying()) p->Play();
  OnUpdate();
}

void FlameThrowerWffect::OnUpdate() {
  Fire();
  if (Camera* cam = _camera.Get()) {
    Vec2 m = Input::mousePosition();
    pointingTarget = cam->ScreenToWorldPoint({m.x, m.y, 0});
    Utils::LookAt2D(transform(), {pointingTarget.x, pointingTarget.y});
  }
  if (Input::GetMouseButtonUp(0)) engine::Destroy(gameObject());
}

void FlameThrowerWffect::OnParticleCollision(GameObject* other) {
  Log::Debug("Collision");
  Log::Debug("Collision");
  if (auto* target = other ? other->GetComponent<Inflamable>() : nullptr) target->SetOnfire();
}

}  // namespace game
