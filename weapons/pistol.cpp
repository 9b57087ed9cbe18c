/*
 * Registers the pistol as a component; its behaviour is GunshotWeapon's unchanged.
 */
#include "weapons/pistol.h"

#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Pistol);

}  // namespace game
