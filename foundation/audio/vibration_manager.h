// VibrationManager: haptic impulses for selection, explosions and snapping parts.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"

namespace game {

class VibrationManager : public Behaviour {
 public:
  // The last haptics service that woke, or nullptr.
  static VibrationManager* Current();

  // Two medium impulses 0.25 s of real time apart (also while paused).
  void TriggerSelectionImpact();
  // Light for 0 ≤ scale < 1.5, medium for 1.5 < scale < 3, heavy otherwise (also for 1.5 and below 0).
  void TriggerExplosive(float scale);
  void DefaultVibration();

  void Awake() override;
  template <class V> void Visit(V&) {}

 private:
  Routine SelectionImpact();
  static Ref<VibrationManager> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(current_);
};

}  // namespace game
