// BuildMode: the build-mode service of the sandbox, reached through Current.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class BuildMode : public Behaviour {
 public:
  static inline BuildMode* Current = nullptr;
  // Raised after build mode is switched on or off.
  static inline Event<> OnBuildModeChanged;

  bool BuildModeEnabled() const { return buildModeEnabled_; }
  // Switches build mode and raises OnBuildModeChanged.
  void SetBuildModeEnabled(bool value);

  void Awake() override;
  void OnDestroy() override;

 private:
  bool buildModeEnabled_ = false;
};

}  // namespace game
