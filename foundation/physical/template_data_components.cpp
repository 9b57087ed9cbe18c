/*
 * Enters the data-only component kinds in the type registry, one line for each; a kind added to
 * the header needs its own line here to be registered.
 */
#include "foundation/physical/template_data_components.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MaterialType);
ENGINE_REGISTER_COMPONENT(BloodBleed);
ENGINE_REGISTER_COMPONENT(CollidersCreator);
ENGINE_REGISTER_COMPONENT(FPS_CustomLight);
ENGINE_REGISTER_COMPONENT(FPS_UseLight);
ENGINE_REGISTER_COMPONENT(Blocks);
ENGINE_REGISTER_COMPONENT(Clothes);
ENGINE_REGISTER_COMPONENT(CopySitPosition);
ENGINE_REGISTER_COMPONENT(TrashCan);
ENGINE_REGISTER_COMPONENT(FPSManager);

}  // namespace game
