/*
 * Maps game events to haptic impulses of the platform service. Awake publishes the latest instance
 * through Current for callers elsewhere. The selection pattern runs as a routine, so its caller
 * does not wait for the second impulse.
 */
#include "foundation/audio/vibration_manager.h"

#include "platform/serial/type_registry.h"
#include "platform/services/haptics.h"

namespace game {

ENGINE_REGISTER_COMPONENT(VibrationManager);

Ref<VibrationManager> VibrationManager::current_;

VibrationManager* VibrationManager::Current() { return current_.Get(); }

void VibrationManager::Awake() { current_ = this; }

void VibrationManager::TriggerSelectionImpact() { StartRoutine(SelectionImpact()); }

Routine VibrationManager::SelectionImpact() {
  Haptics::Medium();
  co_await WaitForSecondsRealtime(0.25f);
  Haptics::Medium();
}

void VibrationManager::TriggerExplosive(float scale) {
  if (scale >= 0 && scale < 1.5f) Haptics::Light();
  else if (scale > 1.5f && scale < 3) Haptics::Medium();
  else Haptics::Heavy();
}

void VibrationManager::DefaultVibration() { Haptics::Default(); }

}  // namespace game
