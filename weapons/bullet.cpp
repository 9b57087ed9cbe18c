#include "weapons/bullet.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"

namespace game {

float Bullet::GetDamage() const {
  GameObject* weapon = _weapon.Get();
  if (!weapon) return 30;
  float percent = _timer != 0 ? std::nearbyint(_flyTimer * 100 / _timer) : 0;  // default rounding: half to even
  return damage * percent / 100 * std::abs(weapon->transform()->localScale().x);
}

ENGINE_REGISTER_COMPONENT(Bullet);

}  // namespace game
