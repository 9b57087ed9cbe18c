/*
 * Turns outside events into tutorial state: a blast sets its flag before the progress check runs,
 * and StopFollowing clears the camera's follow target when a camera is assigned.
 */
#include "services/interactive_tutorial.h"

#include "editing/camera_panning.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InteractiveTutorial);

void InteractiveTutorial::CheckForTaskProgress() { ++progressChecks; }

void InteractiveTutorial::StopFollowing() {
  if (cameraPanning) cameraPanning->followTarget.Reset();
}

void InteractiveTutorial::OnGrenadeExploded() {
  granadeexploded = true;
  CheckForTaskProgress();
}

}  // namespace game
