/*
 * Turns play requests into voice descriptions and hands them to AudioVoices, which is also asked
 * whether and how far a source has played. A source has one main voice, started by Play; one-shots
 * are started beside it.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/internal/audio_voices.h"
#include "platform/serial/type_registry.h"

namespace engine {

VoiceDesc AudioSource::Voice(const std::shared_ptr<AudioClip>& c, bool main) {
  VoiceDesc d;
  d.clip = c;
  d.source = this;
  d.main = main;
  // Only the main voice may loop, so a one-shot ends even on a looping source.
  d.loop = main && loop;
  d.pitch = pitch;
  return d;
}

void AudioSource::Play() {
  // Stops first, so Play restarts the sound, and with no clip set it just stops.
  AudioVoices::Stop(this, false);
  if (!clip) return;
  AudioVoices::Start(Voice(clip, true));
}

void AudioSource::Stop() { AudioVoices::Stop(this, false); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) return;
  VoiceDesc d = Voice(c, false);
  d.volumeScale = volumeScale;
  AudioVoices::Start(d);
}

bool AudioSource::isPlaying() const { return AudioVoices::IsPlaying(this); }
float AudioSource::time() const { return AudioVoices::MainTime(this); }

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& c, Vec3 position, float volume) {
  if (!c) return;
  VoiceDesc d;
  d.clip = c;
  d.volumeScale = volume;
  d.position = position;
  AudioVoices::Start(d);
}

float AudioSource::Rolloff(float distance, float minDistance, float maxDistance) {
  if (distance <= minDistance) return 1;
  if (distance >= maxDistance || maxDistance <= minDistance) return 0;
  // With a range of 1 to 11, distance 6 gives 1 - 5 / 10 = 0.5. The checks above keep the divisor
  // positive.
  return 1 - (distance - minDistance) / (maxDistance - minDistance);
}

void AudioSource::OnEnable() {
  // Applies each time the source is enabled, not just the first.
  if (playOnAwake && clip) Play();
}
void AudioSource::OnDisable() { AudioVoices::Stop(this, true); }
void AudioSource::OnDestroy() { AudioVoices::Stop(this, true); }

ENGINE_REGISTER_COMPONENT(AudioSource);

}  // namespace engine
