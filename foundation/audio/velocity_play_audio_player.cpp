/*
 * Plays a character's hit and death clips through one source and its footsteps through another.
 * Start records the source's pitch and Hit varies around that value, so random offsets do not add
 * up from hit to hit. Hit yields to a sound in progress, whereas Dead and FootStep cut it off.
 */
#include "foundation/audio/velocity_play_audio_player.h"

#include "foundation/surfaces/play_audio_effect.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(VelocityPlayAudioPlayer);

void VelocityPlayAudioPlayer::Start() {
  if (audioSource) _pitch = audioSource->pitch;
}

void VelocityPlayAudioPlayer::Hit(float power) {
  AudioSource* s = audioSource.Get();
  if (hitSound.empty() || !s || s->isPlaying()) return;
  s->Stop();
  s->clip = PlayAudioEffect::RandomOf(hitSound);
  s->pitch = _pitch + Random::Range(-0.1f, 0.1f);
  if (power < MaxPower) {
    if (power <= MinPower) return;
    // Power 50 gives 50 * 0.9 / 85, about 0.53.
    s->volume = power * (MaxUserPower - MinUserPower) / (MaxPower - MinPower);
  } else {
    s->volume = 1;
  }
  s->Play();
}

void VelocityPlayAudioPlayer::Dead() {
  AudioSource* s = audioSource.Get();
  if (!deadSound || !s) return;
  s->Stop();
  s->clip = deadSound;
  s->pitch = Random::Range(0.8f, 1.2f);
  s->Play();
}

void VelocityPlayAudioPlayer::FootStep() {
  AudioSource* s = footAudioSource.Get();
  if (!stepSound || !s) return;
  s->Stop();
  float x = transform()->localScale().x;
  int band = x <= 1 ? 0 : (x < 3 ? 1 : 2);
  if (stepScale.size() < 2) {
    // Without a clip per size the one step clip is pitched down for larger characters.
    s->clip = stepSound;
    s->pitch = band == 0 ? 1 : (band == 1 ? 0.8f : 0.6f);
  } else {
    // Band 1 reads entry 0 and band 2 reads entry 1, which the size check above keeps in range.
    s->clip = band == 0 ? stepSound : stepScale[static_cast<size_t>(band - 1)];
    s->pitch = 1;
  }
  s->volume = 0.8f;
  s->Play();
}

}  // namespace game
