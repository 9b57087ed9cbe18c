/*
 * Runs the black hole frame by frame until release. The pull comes before the move, so each frame
 * pulls toward where the tool stood after the previous one.
 */
#include "weapons/black_hole_effect.h"

#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/serial/type_registry.h"
#include "weapons/explosive_utils.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BlackHoleEffect);

void BlackHoleEffect::Update() {
  if (!_camera) _camera = Camera::main();
  if (EndedBySecondFinger()) return;
  OnUpdate();
}

void BlackHoleEffect::OnUpdate() {
  Fire();
  Utils::FollowMousePosition(transform(), _camera.Get());
  if (Input::GetMouseButtonUp(0)) engine::Destroy(gameObject());
}

void BlackHoleEffect::Fire() {
  Vec3 at = transform()->position();
  // The sign turns the push into a pull: the default 60 is passed as -60.
  ExplosiveUtils::ExplodeAtPointblackHole({at.x, at.y}, Radius, -Force);
}

}  // namespace game
