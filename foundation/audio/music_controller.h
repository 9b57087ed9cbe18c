// MusicController: applies the stored music level and plays a random music track.
#pragma once
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace game {

class MusicController : public Behaviour {
 public:
  std::vector<std::shared_ptr<AudioClip>> _audioClips;
  Ref<AudioSource> _audioSource;

  void Start() override;

  template <class V> void Visit(V& v) {
    v("_audioClips", _audioClips);
    v("_audioSource", _audioSource);
  }
};

}  // namespace game
