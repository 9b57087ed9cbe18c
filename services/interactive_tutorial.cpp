#include "services/interactive_tutorial.h"

#include "editing/camera_panning.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InteractiveTutorial);

Ref<InteractiveTutorial> InteractiveTutorial::current_;

void InteractiveTutorial::Awake() {
  current_ = this;
  GrenadeTutorialStep::Register(this, this);
}

void InteractiveTutorial::CheckForTaskProgress() { ++progressChecks; }

void InteractiveTutorial::StopFollowing() {
  if (cameraPanning) cameraPanning->followTarget.Reset();
}

void InteractiveTutorial::OnGrenadeExploded() {
  granadeexploded = true;
  CheckForTaskProgress();
}

}  // namespace game
