// What the effect tools ask of the editing layer: the sandbox camera's shake, the
// release of every effect button and the cleared preview picture. The editing layer fills these in
// while its effect holder is awake; a scene without one leaves them empty and the calls do nothing.
#pragma once
#include <functional>

#include "foundation/game_namespace.h"
#include "platform/core/engine_statics.h"

namespace game {

struct SpecialEffectHooks {
  // Shakes the sandbox camera.
  std::function<void()> shakeCamera;
  // Releases every effect button of the top-right panel.
  std::function<void()> disableEffects;
  // Clears the preview picture of the selected item.
  std::function<void()> clearPreview;

  static void ShakeCamera() { Call(hooks.shakeCamera); }
  static void DisableEffects() { Call(hooks.disableEffects); }
  static void ClearPreview() { Call(hooks.clearPreview); }

  static SpecialEffectHooks hooks;

 private:
  static const bool staticsReset_;
  static void Call(const std::function<void()>& f) {
    if (f) f();
  }
};

inline SpecialEffectHooks SpecialEffectHooks::hooks;
inline const bool SpecialEffectHooks::staticsReset_ = ResetOnEngineReset(SpecialEffectHooks::hooks);

}  // namespace game
