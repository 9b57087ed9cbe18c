#include "vehicles/build_mode.h"

#include "platform/core/engine.h"
#include "platform/serial/type_registry.h"

namespace game {

void BuildMode::SetBuildModeEnabled(bool value) {
  buildModeEnabled_ = value;
  OnBuildModeChanged.Invoke();
}

void BuildMode::Awake() { Current = this; }

void BuildMode::OnDestroy() {
  if (Current == this) Current = nullptr;
}

namespace {
const int kResetHook = Engine::OnReset().Add([] { BuildMode::OnBuildModeChanged.Clear(); });
}

ENGINE_REGISTER_COMPONENT(BuildMode);

}  // namespace game
