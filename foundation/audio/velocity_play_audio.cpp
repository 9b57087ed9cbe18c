/*
 * Turns collisions into impact sounds whose volume follows the relative speed. Awake supplies an
 * audio source when none was assigned, and OnCollisionEnter2D lets VolumeForSpeed decide whether
 * the chosen clip is heard.
 */
#include "foundation/audio/velocity_play_audio.h"

#include "foundation/surfaces/play_audio_effect.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(VelocityPlayAudio);

float VelocityPlayAudio::VolumeForSpeed(float speed) {
  if (speed >= 100) return 1;
  // Speed 50 gives 50 * 0.9 / 95, about 0.47.
  return speed <= 5 ? -1 : speed * 0.9f / 95;
}

void VelocityPlayAudio::Awake() {
  if (audioSource) return;
  auto mixer = Resources::Load<AudioMixer>("SoundSettings/Master");
  AudioSource* s = gameObject()->AddComponent<AudioSource>();
  s->playOnAwake = false;
  if (mixer) s->outputAudioMixerGroup = mixer->FindGroup("Sound");
  s->minDistance = 5;
  s->spatialBlend = 1;
  audioSource = s;
}

void VelocityPlayAudio::OnCollisionEnter2D(const Collision2D& collision) {
  AudioSource* s = audioSource.Get();
  // An impact during playback is dropped, so a quick series of contacts does not restart the
  // sound.
  if (!s || s->isPlaying()) return;
  float speed = collision.relativeVelocity.Magnitude();
  // Without this asset the source plays the clip it already holds.
  if (audioEffectVelocity) {
    auto clip = audioEffectVelocity->GetRandomClip(speed);
    if (!clip) return;
    s->clip = clip;
  }
  s->Stop();
  float volume = VolumeForSpeed(speed);
  if (volume < 0) return;
  s->volume = volume;
  s->Play();
}

}  // namespace game
