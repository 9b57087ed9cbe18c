#include "foundation/audio/music_controller.h"

#include "foundation/audio/sfx_manager.h"
#include "foundation/settings/settings_keys.h"
#include "foundation/surfaces/play_audio_effect.h"
#include "platform/core/log.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MusicController);

void MusicController::Start() {
  // The music level goes through the same table as every other level; "SoundVolume" stays the
  // sound service's, from "GameplaySound".
  if (auto mixer = Resources::Load<AudioMixer>("SoundSettings/Master"))
    SFXManager::ApplyLevel(*mixer, "MusicVolume", SaveStore::Load(SettingsKeys::Music));
  if (_audioClips.empty()) {
    Log::Warning("MusicController has no music clips");
    return;
  }
  if (!_audioSource) return;
  _audioSource->clip = PlayAudioEffect::RandomOf(_audioClips);
  _audioSource->Play();
}

}  // namespace game
