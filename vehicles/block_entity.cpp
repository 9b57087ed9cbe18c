#include "vehicles/block_entity.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BlockEntity);

}  // namespace game
