#include "services/interactive_tutorial.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InteractiveTutorial);

}  // namespace game
