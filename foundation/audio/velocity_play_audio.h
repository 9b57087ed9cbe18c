// VelocityPlayAudio: a collision sound for any body, chosen and scaled by the impact speed.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace game {

class PlayAudioEffectVelocity;

class VelocityPlayAudio : public Behaviour {
 public:
  std::shared_ptr<PlayAudioEffectVelocity> audioEffectVelocity;  // may be missing
  Ref<AudioSource> audioSource;

  // The volume of an impact at this speed, or a negative value for a silent one (5 or less).
  static float VolumeForSpeed(float speed);

  void Awake() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  template <class V> void Visit(V& v) {
    v("audioEffectVelocity", audioEffectVelocity);
    v("audioSource", audioSource);
  }
};

}  // namespace game
