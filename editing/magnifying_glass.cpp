/*
 * FixedUpdate decides when and where the magnifier shows: it needs a held body and a touch, and
 * losing either hides it and restarts the wait. MagnifyingChanged decides only its size, once in
 * Awake and again on each event from the pause menu.
 */
#include "editing/magnifying_glass.h"

#include "editing/pause_menu.h"
#include "foundation/settings/settings_keys.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MagnifyingGlass);

namespace {
constexpr float kMagnifierZ = -4;
}

void MagnifyingGlass::Awake() {
  // Must be read before MagnifyingChanged, which multiplies by it.
  standardScale = transform()->localScale().x;
  MagnifyingChanged();
  PauseMenu::MagnifyingGlassChanged.Add(this, &MagnifyingGlass::MagnifyingChanged);
  waitTimer = timer;
}

void MagnifyingGlass::OnDestroy() {
  PauseMenu::MagnifyingGlassChanged.Remove(this, &MagnifyingGlass::MagnifyingChanged);
}

void MagnifyingGlass::MagnifyingChanged() {
  float value = SaveStore::Load(SettingsKeys::MagnifyingGlass);
  showMagnifying = value > 0;
  // A setting of 0.5 with standardScale 1 gives 0.6. A setting of 0 shrinks the magnifier to
  // nothing, although FixedUpdate still activates it.
  float s = value * standardScale * 1.2f;
  if (magnifyingGlass) magnifyingGlass->transform()->SetLocalScale({s, s, s});
}

void MagnifyingGlass::FixedUpdate() {
  if (!dragCustom || !dragCustom->obj() || Input::touchCount() == 0) {
    waitTimer = timer;
    if (magnifyingGlass) magnifyingGlass->SetActive(false);
    return;
  }
  if (waitTimer > 0) {
    waitTimer -= Time::unscaledDeltaTime;
    return;
  }
  if (!magnifyingGlass || !cam) return;
  Vec2 p = Input::GetTouch(0).position;
  Vec3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
  magnifyingGlass->SetActive(true);
  magnifyingGlass->transform()->SetPosition({w.x, w.y, kMagnifierZ});
}

}  // namespace game
