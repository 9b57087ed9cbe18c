/*
 * Handles how a weapon is picked: where it can be gripped, and the double press that selects it.
 * The press state is shared by OnMouseDown and the routine that closes the window. Work for the
 * editing layer goes through hooks, each tested first because it may be unset.
 */
#include "weapons/weapon.h"

#include <limits>

#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/serial/type_registry.h"

namespace game {

Vec2 Weapon::GetNearestLocalHoldingPoint(Vec2 worldPoint, float& distance) const {
  distance = std::numeric_limits<float>::max();
  Vec2 best;
  Vec2 local = transform()->InverseTransformPoint(worldPoint);
  for (const Vec3& p : HoldingPositions) {
    // Squared distances order points as true ones do. From local (1, 0), the points (0, 0) and (2,
    // 0) both give 1, and (2, 0) is returned.
    float d = (Vec2(p) - local).SqrMagnitude();
    if (d <= distance) {  // the later of equal distances wins
      distance = d;
      best = p;
    }
  }
  return best;
}

void Weapon::OnMouseDown() {
  if (Utils::MouseOverUI()) return;
  if (doublePress_) StopRoutine(doublePress_);  // a window left open must not close the next one early
  doublePress_ = {};
  if (!clickedOnce) {
    clickedOnce = true;
    doublePress_ = StartRoutine(CloseDoublePress());
    return;
  }
  clickedOnce = false;
  if (hooks.select) hooks.select(gameObject());
}

Routine Weapon::CloseDoublePress() {
  co_await WaitForSeconds(kDoublePressSeconds);
  clickedOnce = false;
  doublePress_ = {};
}

ENGINE_REGISTER_COMPONENT(Weapon);

bool Weapon::EndedBySecondFinger() {
  if (Input::touchCount() < 2) return false;
  if (hooks.releaseCameraBlocker) hooks.releaseCameraBlocker();
  engine::Destroy(gameObject());
  return true;
}

}  // namespace game
