// VelocityPlayAudioPlayer: a character's hit, death and footstep sounds.
#pragma once
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace game {

class VelocityPlayAudioPlayer : public Behaviour {
 public:
  static constexpr float MaxPower = 100, MinPower = 15, MaxUserPower = 1, MinUserPower = 0.1f;

  std::vector<std::shared_ptr<AudioClip>> hitSound;
  std::shared_ptr<AudioClip> deadSound;
  Ref<AudioSource> audioSource;
  Ref<AudioSource> footAudioSource;
  std::shared_ptr<AudioClip> stepSound;
  // [0] for medium characters (1 < x scale < 3), [1] for large ones (x scale ≥ 3).
  std::vector<std::shared_ptr<AudioClip>> stepScale;

  // Plays a random hit clip scaled by power (silent at 15 or less, full at 100 or more).
  void Hit(float power);
  void Dead();
  void FootStep();

  void Start() override;

  template <class V> void Visit(V& v) {
    v("hitSound", hitSound);
    v("deadSound", deadSound);
    v("audioSource", audioSource);
    v("footAudioSource", footAudioSource);
    v("stepSound", stepSound);
    v("stepScale", stepScale);
  }

 private:
  float _pitch = 1;
};

}  // namespace game
